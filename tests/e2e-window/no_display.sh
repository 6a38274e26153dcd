#!/usr/bin/env bash
# With no display server, monozero-window says so in one line and ends with status 1 instead of
# running in SDL's invisible stand-in; a stand-in asked for by name (SDL_VIDEODRIVER) is allowed.
# Usage: no_display.sh PROGRAM
set -u
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$program" </dev/null 2>"$err"
status=$?
expected="monozero-window: no display: set DISPLAY or run monozero in a terminal"
if [ "$status" -ne 1 ] || [ "$(cat "$err")" != "$expected" ]; then
  echo "FAILED: without a display: status $status, standard error: $(head -c 300 "$err")"
  exit 1
fi

# Asked for by name, the invisible driver runs the game, which waits for a key until stopped.
# Stopped that way, a sanitizer build would report what SDL's drivers still hold: not ours.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 \
  timeout 2 "$program" </dev/null 2>"$err"
status=$?
if [ "$status" -ne 124 ] || [ -s "$err" ]; then
  echo "FAILED: with SDL_VIDEODRIVER=offscreen: status $status (124 is running until stopped)," \
       "standard error: $(head -c 300 "$err")"
  exit 1
fi
echo PASSED
