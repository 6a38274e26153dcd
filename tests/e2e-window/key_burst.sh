#!/usr/bin/env bash
# A burst of keys costs the window one picture, not one per key: 600 presses of Ctrl+T (each
# shows or hides the key legend, so each changes the picture) typed as fast as xdotool can are
# all handled within a second of the last one, where a present per key (each waiting for the
# display's refresh) would take ten.
# Usage: key_burst.sh PROGRAM. Exits 77 (skipped) when Xvfb or xdotool is not installed.
set -u
program=$1

. "$(dirname "$0")/virtual_display.sh"
require_tools Xvfb xdotool

start_display
export SDL_AUDIODRIVER=dummy

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^MONOZERO$' | head -n 1)
[ -n "$window" ] || fail "no MONOZERO window appeared; program output: $(cat "$work/program.log")"
xdotool windowfocus --sync "$window" >/dev/null 2>&1
sleep 0.3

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
