#!/usr/bin/env bash
# Stream mode's output, snapshots and transcript, when it cannot be written: to a full disk (a
# tmpfs of one page, mounted in a mount namespace of the test's own), to /dev/full and to a closed
# standard output, the program says in one line on standard error what it could not write and
# why, and ends with status 1, what it wrote before kept. A reader that goes away (EPIPE) still
# ends the game quietly with status 0, and so does a run whose output is whole.
# Usage: output_failures.sh PROGRAM
set -uo pipefail
program=$1

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

disk_size=4096  # one page of tmpfs
# Six rounds: longer than that in either form.
keys='1\r100\r'
for _ in 1 2 3 4 5; do keys+='17\r10\r\r\r\r\rY\r'; done
keys+='17\r10\r\r\r\r\rN\r'
printf "$keys" >"$scratch/keys"

what_of() {
  if [ "$1" = --transcript ]; then echo "the transcript"; else echo "the screen's snapshots"; fi
}

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# check CASE MODE STATUS WANT_STATUS WANT_ERROR: WANT_ERROR empty means nothing on standard error.
check() {
  local case=$1 mode=$2 status=$3 want_status=$4 want_error=$5
  local said
  said=$(cat "$scratch/err")
  if [ "$status" -ne "$want_status" ]; then
    fail "$case ${mode:-snapshots}: status $status, not $want_status (standard error: $said)"
  elif [ -z "$want_error" ] && [ -n "$said" ]; then
    fail "$case ${mode:-snapshots}: unexpected standard error: $said"
  elif [ -n "$want_error" ] && [ "$said" != "$want_error" ]; then
    fail "$case ${mode:-snapshots}: standard error is not one line \"$want_error\": $said"
  else
    echo "ok: $case ${mode:-snapshots}: status $status${said:+, \"$said\"}"
  fi
}

# run MODE: the program on the keys, its standard output already redirected by the caller.
run() {
  timeout 20 "$program" ${1:+"$1"} <"$scratch/keys" 2>"$scratch/err"
}

for mode in "" --transcript; do
  what=$(what_of "$mode")

  run "$mode" >"$scratch/whole"
  check "a whole output" "$mode" $? 0 ""

  run "$mode" >/dev/full
  check "/dev/full" "$mode" $? 1 "monozero: cannot write $what to standard output: No space left on device"

  run "$mode" >&-
  check "standard output closed" "$mode" $? 1 "monozero: cannot write $what to standard output: Bad file descriptor"

  # A pipe whose reader is gone before anything is written: every write meets EPIPE.
  /usr/bin/python3 - "$program" "$mode" "$scratch/keys" 2>"$scratch/err" <<'EOF'
import os, subprocess, sys
program, mode, keys = sys.argv[1:]
reader, writer = os.pipe()
os.close(reader)
with open(keys, "rb") as script:
    sys.exit(subprocess.call([program] + ([mode] if mode else []), stdin=script, stdout=writer,
                             timeout=20))
EOF
  check "a reader gone (EPIPE)" "$mode" $? 0 ""

  # A disk that fills up as the game is written: what fitted is kept, the rest is reported.
  if unshare --mount true 2>/dev/null; then
    mkdir -p "$scratch/disk"
    full_case=$(cat <<EOF
mount -t tmpfs -o size=$disk_size monozero-full "$scratch/disk" || exit 99
timeout 20 "$program" ${mode:+"$mode"} <"$scratch/keys" >"$scratch/disk/out" 2>"$scratch/err"
status=\$?
cp "$scratch/disk/out" "$scratch/cut"
exit \$status
EOF
)
    unshare --mount sh -c "$full_case"
    status=$?
    if [ "$status" -eq 99 ]; then
      echo "skipped: a full disk ${mode:-snapshots}: no tmpfs can be mounted here"
    else
      check "a full disk" "$mode" "$status" 1 "monozero: cannot write $what to standard output: No space left on device"
      # The disk full to its last byte, starting as the whole output does (the rounds' numbers
      # differ from run to run, the opening does not).
      cut_size=$(stat -c %s "$scratch/cut")
      if [ "$cut_size" -ne "$disk_size" ] || ! cmp -s -n 1000 "$scratch/cut" "$scratch/whole"; then
        fail "a full disk ${mode:-snapshots}: $cut_size bytes kept, not the output's first $disk_size"
      fi
    fi
  else
    echo "skipped: a full disk ${mode:-snapshots}: no mount namespace of its own here (unshare --mount)"
  fi
done

exit $((failures > 0))
