# Sourced by the window's end-to-end scripts: how a script is skipped or failed, a scratch
# folder that goes away with the script (and the program and X server it started), and a
# private X server.
#
#   require_tools TOOL...   skips (77) unless every tool is installed
#   start_display           starts Xvfb on a free display and exports DISPLAY; its screen is
#                           1280x960, or WINDOW_E2E_SCREEN (WIDTHxHEIGHT) where that is set
#   ticks                   the CPU ticks the program has used so far
#
# The scripts set program_pid and xvfb_pid for what they start; cleanup stops both.

skip() {
  echo "SKIPPED: $*"
  exit 77
}
fail() {
  echo "FAILED: $*"
  exit 1
}

require_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || skip "the window test needs $tool, which is not installed"
  done
}

# Under the sanitizers, the X and D-Bus libraries that SDL loads keep a few allocations to the
# end; those are theirs, not ours, and some come from modules already unloaded, which no
# suppression can name. Everything else the sanitizers check stays on.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }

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

# Xvfb picks a free display itself and writes its number once it accepts clients.
start_display() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${WINDOW_E2E_SCREEN:-1280x960}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || skip "Xvfb could not start: $(tail -n 3 "$work/xvfb.log")"
    sleep 0.05
  done
  [ -s "$work/display" ] || skip "Xvfb did not come up"
  export DISPLAY=":$(head -n 1 "$work/display")"
}
