#!/usr/bin/env bash
# The wheel's spin as the window shows it, sampled as fast as the X server gives its pictures:
# as it is, many changes a second; under MONOZERO_REDUCED_MOTION=1 at most three changes in
# any second, and the spin, from the last bet's Enter to the results, still about 1.5 s.
# Usage: spin_motion.sh PROGRAM. Exits 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$1

. "$(dirname "$0")/virtual_display.sh"
require_tools Xvfb xdotool xwd md5sum

start_display
export SDL_AUDIODRIVER=dummy

# Plays to the last bet's Enter, then samples the window for 2.5 s: one line per sample, its
# time in milliseconds and the picture's checksum.
sample_spin() {
  "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^MONOZERO$' | head -n 1)
  [ -n "$window" ] || fail "no MONOZERO window appeared; program output: $(cat "$work/program.log")"
  xdotool windowfocus --sync "$window" >/dev/null 2>&1
  sleep 0.3
  for answer in 1 100 17 10 "" "" ""; do
    [ -n "$answer" ] && xdotool type --delay 20 "$answer"
    xdotool key Return
    sleep 0.3
  done
  xdotool key Return
  local start
  start=$(date +%s%N)
  while [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 2500 ]; do
    local sum
    sum=$(xwd -silent -id "$window" | md5sum | cut -c1-32)
    echo "$(( ($(date +%s%N) - start) / 1000000 )) $sum"
  done
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  program_pid=
}

# From samples: the times at which the picture changed (the first sample counts as one), the
# most changes within any second, and the time from the first change to the last.
changes() { awk 'NR == 1 || $2 != last { print $1 } { last = $2 }' "$1"; }
most_in_a_second() {
  changes "$1" | awk '{ t[NR] = $1 } END { most = 0
    for (i = 1; i <= NR; i++) { n = 0; for (j = i; j <= NR && t[j] <= t[i] + 1000; j++) n++
      if (n > most) most = n }
    print most }'
}
spin_ms() { changes "$1" | awk 'NR == 1 { first = $1 } { last = $1 } END { print last - first }'; }

unset MONOZERO_REDUCED_MOTION
sample_spin >"$work/full"
MONOZERO_REDUCED_MOTION=1 sample_spin >"$work/reduced"

full_most=$(most_in_a_second "$work/full")
reduced_most=$(most_in_a_second "$work/reduced")
reduced_ms=$(spin_ms "$work/reduced")
echo "full motion: $(changes "$work/full" | wc -l) changes seen, at most $full_most in a second, over $(spin_ms "$work/full") ms"
echo "reduced motion: $(changes "$work/reduced" | wc -l) changes seen, at most $reduced_most in a second, over $reduced_ms ms"
[ "$full_most" -gt 3 ] || fail "the spin as it is shows only $full_most changes a second: the sampling proves nothing"
[ "$reduced_most" -le 3 ] || fail "under reduced motion $reduced_most changes came within a second"
[ "$reduced_ms" -ge 1300 ] && [ "$reduced_ms" -le 1700 ] ||
  fail "under reduced motion the spin lasted $reduced_ms ms"
echo PASSED
