#!/usr/bin/env bash
# Plays monozero-window under a virtual X display: starts it, types the steps into its window,
# waits until a screenshot of the window matches the screen the game shows after those keys,
# checks that waiting for the next key costs no CPU, then ends the program with the finishing
# keys and checks that it exits with status 0.
#
#   run_window_e2e.sh PROGRAM CHECKER CLOSER FINISH STEP...
#
# STEP is "type:TEXT" or "key:NAME" (an X key name). FINISH is a comma-separated list of what is
# done after the check: X key names ("space", "ctrl+c"), "close", the window's close request
# sent by the CLOSER program, "title:TEXT", a check that the window's title is TEXT, or "icon",
# a check that the window shows its 64x64 icon, or "size:WIDTHxHEIGHT", a check of the window's
# size. The program must say nothing on its output streams. With WINDOW_E2E_AUDIO=system the
# sound output is SDL's own choice (none, on a machine without a sound card) instead of its
# dummy. WINDOW_E2E_MANAGER names a window manager to start on the display first (one that
# prints a line once it is ready).
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import are not installed.
set -u

program=$1
checker=$2
closer=$3
finish=$4
shift 4
steps=("$@")

. "$(dirname "$0")/virtual_display.sh"
require_tools Xvfb xdotool import

start_display
if [ -n "${WINDOW_E2E_MANAGER:-}" ]; then
  # Ended with the display, which the cleanup stops.
  coproc manager { exec "$WINDOW_E2E_MANAGER" 2>&1; }
  read -r -t 10 ready <&"${manager[0]}"
  [ "${ready:-}" = ready ] || fail "the window manager did not start: ${ready:-nothing said}"
fi
# The bell needs no sound card here; the dummy output still opens and closes a device.
if [ "${WINDOW_E2E_AUDIO:-dummy}" = dummy ]; then
  export SDL_AUDIODRIVER=dummy
else
  unset SDL_AUDIODRIVER
fi

"$program" >"$work/program.log" 2>&1 &
program_pid=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^MONOZERO$' | head -n 1)
[ -n "$window" ] || fail "no MONOZERO window appeared; program output: $(cat "$work/program.log")"
xdotool mousemove --sync 640 480 >/dev/null 2>&1
xdotool windowfocus --sync "$window" >/dev/null 2>&1
sleep 0.5

for step in "${steps[@]}"; do
  case "$step" in
    type:*) xdotool type --delay 30 "${step#type:}" ;;
    key:*) xdotool key --delay 30 "${step#key:}" ;;
    *) fail "unknown step $step" ;;
  esac
done

matched=
for _ in $(seq 40); do
  sleep 0.25
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended early; output: $(cat "$work/program.log")"
  import -window "$window" -depth 8 "ppm:$work/shot.ppm" 2>"$work/import.log" || continue
  if "$checker" "$work/shot.ppm" "${steps[@]}" >"$work/check.log" 2>&1; then
    matched=yes
    break
  fi
done
cat "$work/check.log"
[ -n "$matched" ] || fail "the window never showed the expected screen"

# Waiting for a key must sleep, not spin: the process's CPU time over a few idle seconds.
sleep 1
before=$(ticks)
sleep 3
after=$(ticks)
used=$((after - before))
echo "CPU while waiting for a key: $used ticks of $(getconf CLK_TCK) per second, over 3 seconds"
[ "$used" -le 3 ] || fail "the program used CPU while it waited for a key"

IFS=, read -r -a finishing <<<"$finish"
for action in "${finishing[@]}"; do
  if [ "$action" = close ]; then
    "$closer" "$window" || fail "the close request could not be sent"
  elif [ "$action" = icon ]; then
    if command -v xprop >/dev/null 2>&1; then
      xprop -id "$window" _NET_WM_ICON | head -n 1 | grep -q 'Icon (64 x 64)' ||
        fail "the window shows no 64x64 icon: $(xprop -id "$window" _NET_WM_ICON | head -n 1)"
    else
      echo "the window's icon is not checked: xprop is not installed"
    fi
    continue
  elif [ "${action#size:}" != "$action" ]; then
    size=$(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
    [ "$size" = "${action#size:}" ] || fail "the window is $size, not ${action#size:}"
    continue
  elif [ "${action#title:}" != "$action" ]; then
    title=$(xdotool getwindowname "$window")
    [ "$title" = "${action#title:}" ] || fail "the window's title is \"$title\", not \"${action#title:}\""
    continue
  else
    xdotool key "$action"
  fi
  sleep 0.3
done
for _ in $(seq 50); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after: $finish"
wait "$program_pid"
status=$?
program_pid=
[ "$status" -eq 0 ] || fail "the program exited with status $status; output: $(cat "$work/program.log")"
[ -s "$work/program.log" ] && fail "the program printed: $(head -c 600 "$work/program.log")"
echo "PASSED"
