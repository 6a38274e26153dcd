#!/usr/bin/env bash
# A burst of keys costs the window one picture, not one per key: 600 presses of Ctrl+T (each
# shows or hides the key legend, so each changes the picture) typed as fast as xdotool can are
# all handled within a second of the last one, where a present per key (each waiting for the
# display's refresh) would take ten.
# Usage: key_burst.sh PROGRAM. Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -u
program=$1

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*"
  exit 1
}
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || skip "the window test needs $tool, which is not installed"
done

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || skip "Xvfb could not start: $(tail -n 3 "$work/xvfb.log")"
  sleep 0.05
done
[ -s "$work/display" ] || skip "Xvfb did not come up"
export DISPLAY=":$(head -n 1 "$work/display")"
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^MONOZERO$' | head -n 1)
[ -n "$window" ] || fail "no MONOZERO window appeared; program output: $(cat "$work/program.log")"
xdotool windowfocus --sync "$window" >/dev/null 2>&1
sleep 0.3

ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }
# shellcheck disable=SC2046
xdotool key --delay 0 $(printf 'ctrl+t %.0s' $(seq 600))
sent=$(date +%s%N)
# Handled once the program stops using CPU: no tick over 100 ms.
previous=$(ticks)
while sleep 0.1; do
  now=$(ticks)
  [ "$now" = "$previous" ] && break
  previous=$now
done
took_ms=$((($(date +%s%N) - sent) / 1000000 - 100))
echo "600 Ctrl+T handled $took_ms ms after the last was sent"
[ "$took_ms" -lt 1000 ] || fail "the burst took $took_ms ms after its last key"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended; output: $(cat "$work/program.log")"
echo PASSED
