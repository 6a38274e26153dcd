#!/usr/bin/env bash
# The programs' command line: --help (or -h) and --version answer on standard output with status 0
# (1 when it cannot be written);
# anything else is refused in one line on standard error with status 2, before any game or
# window starts (no display is needed, and standard input is never read).
# Usage: command_line.sh PROGRAM NAME VERSION
set -uo pipefail
program=$1
name=$2
version=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect STATUS STDOUT_PATTERN STDERR_PATTERN ARGUMENT...: an empty pattern means no output.
expect() {
  local want_status=$1 want_out=$2 want_err=$3
  shift 3
  env -u DISPLAY -u WAYLAND_DISPLAY timeout 10 "$program" "$@" \
    </dev/null >"$scratch/out" 2>"$scratch/err"
  local status=$?
  local problem=""
  if [ "$status" -ne "$want_status" ]; then
    problem="status $status, not $want_status"
  elif [ -z "$want_out" ] && [ -s "$scratch/out" ]; then
    problem="unexpected standard output: $(head -c 200 "$scratch/out")"
  elif [ -n "$want_out" ] && ! grep -Eq -- "$want_out" "$scratch/out"; then
    problem="standard output lacks /$want_out/: $(head -c 200 "$scratch/out")"
  elif [ -z "$want_err" ] && [ -s "$scratch/err" ]; then
    problem="unexpected standard error: $(head -c 200 "$scratch/err")"
  elif [ -n "$want_err" ] && { [ "$(wc -l <"$scratch/err")" -ne 1 ] ||
                               ! grep -Eq -- "$want_err" "$scratch/err"; }; then
    problem="standard error is not one line matching /$want_err/: $(head -c 200 "$scratch/err")"
  elif LC_ALL=C grep -q '[[:cntrl:]]' <(tr -d '\n' <"$scratch/out"; tr -d '\n' <"$scratch/err"); then
    problem="a control byte reached the output"
  fi
  if [ -n "$problem" ]; then
    echo "FAILED: $name ${*@Q}: $problem"
    failures=$((failures + 1))
  else
    echo "ok: $name ${*@Q}"
  fi
}

expect 0 "monozero-window +plays in a desktop window" "" --help
expect 0 "stream mode" "" --help
expect 0 "man 6 monozero" "" --help
expect 0 "^$name $version\$" "" --version
expect 2 "" "^$name: unknown argument '--bogus'; try $name --help\$" --bogus
expect 0 "Ctrl\+Left, Right +to the previous, next word" "" -h
expect 0 "Home \(Ctrl\+K\)" "" --help
expect 0 "plays on the terminal \(at least 80x24\)" "" --help
expect 0 "MONOZERO_RENDERING=sixel, kitty, braille, blocks, ascii or text" "" --help
expect 0 "MONOZERO_REDUCED_MOTION=1" "" --help
expect 2 "" "unknown argument 'extra'" --help extra
expect 2 "" "unknown argument 'answers.txt'" answers.txt
# What a terminal would take as a control reaches it only as '?'.
expect 2 "" "unknown argument '\?\[31mred\?'" $'\e[31mred\a'
expect 2 "" "unknown argument ''" ""
# An answer that cannot be written (a full disk, standard output closed) is no success: said in
# one line, status 1.
for argument in --help --version; do
  env -u DISPLAY timeout 10 "$program" "$argument" </dev/null >/dev/full 2>"$scratch/err"
  status=$?
  if [ "$status" -ne 1 ] || [ "$(wc -l <"$scratch/err")" -ne 1 ] ||
     ! grep -Eq "^$name: cannot write the (help|version) to standard output: No space left" \
       "$scratch/err"; then
    echo "FAILED: $name $argument >/dev/full: status $status, $(head -c 200 "$scratch/err")"
    failures=$((failures + 1))
  fi
  env -u DISPLAY timeout 10 "$program" "$argument" </dev/null >&- 2>"$scratch/err"
  status=$?
  if [ "$status" -ne 1 ] || ! grep -q "^$name: cannot write" "$scratch/err"; then
    echo "FAILED: $name $argument >&-: status $status, $(head -c 200 "$scratch/err")"
    failures=$((failures + 1))
  fi
done

# Only monozero writes a transcript; it takes nothing after it.
if [ "$name" = monozero ]; then
  expect 2 "" "^monozero: unknown argument 'extra'; try monozero --help\$" --transcript extra
  expect 2 "" "unknown argument '--help'" --transcript --help
else
  expect 2 "" "unknown argument '--transcript'" --transcript
fi

[ "$failures" -eq 0 ]
