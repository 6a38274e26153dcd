#!/usr/bin/env bash
# Runs the window benchmark under a virtual X display (Xvfb with Mesa's software OpenGL), larger
# than the 1280x960 window, and passes its arguments on.
#
#   run_window_benchmark.sh WINDOW_BENCHMARK [BENCHMARK OPTIONS...]
set -u
benchmark=$1
shift
command -v Xvfb >/dev/null 2>&1 || { echo "the window benchmark needs Xvfb"; exit 1; }

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not come up: $(tail -n 3 "$work/xvfb.log")"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
export SDL_AUDIODRIVER=dummy
"$benchmark" "$@"
