#!/usr/bin/env bash
# The ways a desktop ends a program end monozero-window quietly, with status 0: SIGTERM, SIGINT,
# a hang-up and SIGQUIT sent to it at a prompt, and the X server going away under it.
# Usage: desktop_ends.sh PROGRAM. Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -u
program=$1

. "$(dirname "$0")/virtual_display.sh"
require_tools Xvfb xdotool

# Starts the program with the signal dispositions a desktop gives it (a script's background
# jobs would have SIGINT and SIGQUIT ignored) and waits for its window.
start_program() {
  env --default-signal=INT,QUIT "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  timeout 20 xdotool search --sync --onlyvisible --name '^MONOZERO$' >/dev/null ||
    fail "no MONOZERO window appeared; program output: $(cat "$work/program.log")"
}

# Waits for the program's end; fails unless it ends within 5 s, with status 0 and silently.
expect_quiet_end() {
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
  done
  kill -0 "$program_pid" 2>/dev/null && fail "$1: the program did not end"
  wait "$program_pid"
  status=$?
  program_pid=
  [ "$status" -eq 0 ] || fail "$1: the program exited with status $status"
  [ -s "$work/program.log" ] && fail "$1: the program printed: $(head -c 300 "$work/program.log")"
  echo "$1: status 0, nothing printed"
}

export SDL_AUDIODRIVER=dummy
start_display
for signal in TERM INT HUP QUIT; do
  start_program
  kill -s "$signal" "$program_pid"
  expect_quiet_end "SIG$signal"
done

start_program
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null
xvfb_pid=
expect_quiet_end "the X server gone"
echo PASSED
