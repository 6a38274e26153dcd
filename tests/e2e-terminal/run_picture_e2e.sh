#!/usr/bin/env bash
# Plays the game in a real terminal that shows pictures, under a virtual X display, and checks
# screenshots against the screen the game shows after the same keys.
#
#   run_picture_e2e.sh TERMINAL PROGRAM CHECKER STEP...
#
# TERMINAL is "xterm" (xterm -ti vt340 with the 8x16 font, exactly 80x25 cells, so that a picture
# on the last row would scroll it), "xterm-80x24" (the same at the size terminals open at),
# "xterm-core-font" (plain xterm, 80x24, with the 8x16 core font, which has no braille: no
# picture, and the hint on the font at the end), "xterm-core-font-ascii" (the same with
# MONOZERO_RENDERING=ascii; PICTURE_E2E_KEEP_TABLE names a file for the first table's screenshot)
# or "kitty". Each STEP is a line to type (Enter follows it) or
# "check", which waits until a screenshot matches the game's screen after the lines typed so far
# (see picture_shot_check), or "expose", which hides the window and shows it again, so that the
# terminal draws again what it kept. The clock is frozen for the game and the checker alike, so
# that both draw the same number. With PICTURE_E2E_RELAY set ("RELAY RATE"), the program runs
# behind that relay at RATE bytes a second. The program's standard error must be empty, but for
# the hint where it is due; in xterm as a VT340 and in kitty the cursor at a prompt is an
# underline, and the terminal reports the same cursor shape (DECRQSS) after the program as
# before it. Exits 77 (skipped) when a tool is missing.
set -u

terminal=$1
program=$2
checker=$3
shift 3

. "$(dirname "$0")/../e2e-window/virtual_display.sh"
require_tools Xvfb xdotool import faketime "${terminal%%-*}"

export TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1
# libfaketime is preloaded ahead of the sanitizers' runtime, which they allow when told.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
# -f: the time stands still (without it, faketime only starts the clock there).
frozen=(faketime -f '2026-12-23 12:00:00')
title=MONOZERO-PICTURE-E2E
terminal_rows=25
cursor=any
hint_due=
case "$terminal" in
  xterm)
    border=2
    picture_rows=24
    cursor=underline
    launch=(xterm -ti vt340 -fn 8x16 -geometry 80x25+0+0 -hold -title "$title" -e)
    ;;
  xterm-80x24)
    border=2
    picture_rows=24
    terminal_rows=24
    cursor=underline
    launch=(xterm -ti vt340 -fn 8x16 -geometry 80x24+0+0 -hold -title "$title" -e)
    ;;
  xterm-core-font | xterm-core-font-ascii)
    border=2
    picture_rows=0
    terminal_rows=24
    if [ "$terminal" = xterm-core-font ]; then
      hint_due=yes
    else
      export MONOZERO_RENDERING=ascii
    fi
    launch=(xterm -fn 8x16 -geometry 80x24+0+0 -hold -title "$title" -e)
    ;;
  kitty)
    border=0
    picture_rows=24
    cursor=underline
    # Software OpenGL under Xvfb; nothing of the user's configuration.
    export LIBGL_ALWAYS_SOFTWARE=1
    launch=(kitty --config NONE --hold --title "$title" -o remember_window_size=no
            -o initial_window_width=80c -o initial_window_height=25c -o window_padding_width=0
            -o placement_strategy=top-left -o cursor_blink_interval=0)
    ;;
  *) fail "unknown terminal $terminal" ;;
esac

start_display
if [ "${terminal%%-*}" != kitty ]; then
  xlsfonts -fn 8x16 >/dev/null 2>&1 || skip "the 8x16 font (xfonts-base) is not installed"
fi
relay=()
if [ -n "${PICTURE_E2E_RELAY:-}" ]; then
  read -r -a relay <<<"$PICTURE_E2E_RELAY"
fi

# In the terminal: its cursor shape is asked before and after the program, whose standard error
# is kept.
cat >"$work/in-terminal.sh" <<'SCRIPT'
#!/usr/bin/env bash
work=$1
shift
shape() {
  local saved reply=
  saved=$(stty -g)
  stty raw -echo
  printf '\033P$q q\033\\'
  IFS= read -r -t 3 -d '\' reply
  stty "$saved"
  printf '%q\n' "$reply" >"$work/$1"
}
shape shape-before
"$@" 2>"$work/stderr"
shape shape-after
SCRIPT
chmod +x "$work/in-terminal.sh"
"${launch[@]}" "$work/in-terminal.sh" "$work" "${frozen[@]}" "${relay[@]}" "$program" >"$work/terminal.log" 2>&1 &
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
      "$terminal_rows" "$cursor" >"$work/check.log" 2>&1; then
      matched=yes
      break
    fi
  done
  if [ -z "$matched" ]; then
    cp "$work/shot.ppm" "${PICTURE_E2E_KEEP:-/dev/null}" 2>/dev/null
    fail "check $checks after: $(tr '\n' '|' <"$work/keys"): $(cat "$work/check.log")"
  fi
  echo "check $checks: $(tail -n 1 "$work/check.log")"
  if [ "$checks" = 1 ] && [ -n "${PICTURE_E2E_KEEP_TABLE:-}" ]; then
    cp "$work/shot.ppm" "$PICTURE_E2E_KEEP_TABLE"
  fi
done

for _ in $(seq 50); do
  [ -s "$work/shape-after" ] && break
  sleep 0.2
done
[ -s "$work/shape-after" ] || fail "the program did not end, or the terminal did not answer"
before=$(cat "$work/shape-before")
after=$(cat "$work/shape-after")
case "$terminal" in
  xterm | xterm-80x24 | kitty)
    [ "$before" != "''" ] || fail "$terminal reported no cursor shape"
    [ "$after" = "$before" ] || fail "the cursor shape was $before before and $after after"
    echo "cursor shape before and after: $before"
    ;;
esac
if [ -n "$hint_due" ]; then
  hint=$(grep -c 'started as a VT340 (xterm -ti vt340)' "$work/stderr")
  [ "$hint" = 1 ] || fail "the hint came $hint times: $(cat "$work/stderr")"
  grep -q 'MONOZERO_RENDERING=ascii draws it with any font' "$work/stderr" ||
    fail "the hint lacks the rendering: $(cat "$work/stderr")"
  [ "$(wc -l <"$work/stderr")" = 2 ] || fail "the hint is not two lines: $(cat "$work/stderr")"
  echo "hint: $(tr '\n' ' ' <"$work/stderr")"
else
  [ ! -s "$work/stderr" ] || fail "unexpected standard error: $(cat "$work/stderr")"
fi
echo "PASSED: $checks checks in $terminal"
