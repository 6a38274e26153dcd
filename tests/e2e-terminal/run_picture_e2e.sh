#!/usr/bin/env bash
# Plays the game in a real terminal that shows pictures, under a virtual X display, and checks
# screenshots against the screen the game shows after the same keys.
#
#   run_picture_e2e.sh TERMINAL PROGRAM CHECKER STEP...
#
# TERMINAL is "xterm" (xterm -ti vt340 with the 8x16 font, exactly 80x25 cells, so that a picture
# on the last row would scroll it) or "kitty". Each STEP is a line to type (Enter follows it) or
# "check", which waits until a screenshot matches the game's screen after the lines typed so far
# (see picture_shot_check), or "expose", which hides the window and shows it again, so that the
# terminal draws again what it kept. The clock is frozen for the game and the checker alike, so
# that both draw the same number. With PICTURE_E2E_RELAY set ("RELAY RATE"), the program runs
# behind that relay at RATE bytes a second. Exits 77 (skipped) when a tool is missing.
set -u

terminal=$1
program=$2
checker=$3
shift 3

. "$(dirname "$0")/../e2e-window/virtual_display.sh"
require_tools Xvfb xdotool import faketime "$terminal"

export TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1
# libfaketime is preloaded ahead of the sanitizers' runtime, which they allow when told.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
# -f: the time stands still (without it, faketime only starts the clock there).
frozen=(faketime -f '2026-12-23 12:00:00')
title=MONOZERO-PICTURE-E2E
case "$terminal" in
  xterm)
    border=2
    picture_rows=24
    launch=(xterm -ti vt340 -fn 8x16 -geometry 80x25+0+0 -hold -title "$title" -e)
    ;;
  kitty)
    border=0
    picture_rows=25
    # Software OpenGL under Xvfb; nothing of the user's configuration.
    export LIBGL_ALWAYS_SOFTWARE=1
    launch=(kitty --config NONE --hold --title "$title" -o remember_window_size=no
            -o initial_window_width=80c -o initial_window_height=25c -o window_padding_width=0
            -o placement_strategy=top-left -o cursor_blink_interval=0)
    ;;
  *) fail "unknown terminal $terminal" ;;
esac

start_display
if [ "$terminal" = xterm ]; then
  xlsfonts -fn 8x16 >/dev/null 2>&1 || skip "the 8x16 font (xfonts-base) is not installed"
fi
relay=()
if [ -n "${PICTURE_E2E_RELAY:-}" ]; then
  read -r -a relay <<<"$PICTURE_E2E_RELAY"
fi
"${launch[@]}" "${frozen[@]}" "${relay[@]}" "$program" >"$work/terminal.log" 2>&1 &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
[ -n "$window" ] || fail "no terminal window appeared: $(cat "$work/terminal.log")"
xdotool windowfocus --sync "$window" >/dev/null 2>&1
sleep 1

: >"$work/keys"
checks=0
for step in "$@"; do
  if [ "$step" = expose ]; then
    xdotool windowunmap --sync "$window" && xdotool windowmap --sync "$window" ||
      fail "the window could not be hidden and shown again"
    xdotool windowfocus --sync "$window" >/dev/null 2>&1
    continue
  fi
  if [ "$step" != check ]; then
    [ -n "$step" ] && xdotool type --delay 30 "$step"
    xdotool key --delay 30 Return
    printf '%s\n' "$step" >>"$work/keys"
    continue
  fi
  checks=$((checks + 1))
  matched=
  for _ in $(seq 40); do
    sleep 0.25
    import -window "$window" -depth 8 "ppm:$work/shot.ppm" 2>/dev/null || continue
    if "${frozen[@]}" "$checker" "$work/shot.ppm" "$work/keys" "$border" "$picture_rows" \
      >"$work/check.log" 2>&1; then
      matched=yes
      break
    fi
  done
  if [ -z "$matched" ]; then
    cp "$work/shot.ppm" "${PICTURE_E2E_KEEP:-/dev/null}" 2>/dev/null
    fail "check $checks after: $(tr '\n' '|' <"$work/keys"): $(cat "$work/check.log")"
  fi
  echo "check $checks: $(tail -n 1 "$work/check.log")"
done
echo "PASSED: $checks checks in $terminal"
