#!/usr/bin/env bash
# Installs one of the packages with `apt-get install ./PACKAGE_*.deb` as a user would, plays the
# README's stream example with the program it brings (monozero through a pipe, monozero-window
# under a private X server, the example's answers typed into it), removes it with
# `apt-get remove --purge` and checks that the system is as it was: no path the package
# brought, and no package that came with it.
# This changes the machine, so it runs only when asked (MONOZERO_TEST_INSTALL=1). Skips (status
# 77), saying why, otherwise and where it cannot run: not root, no apt-get, the package already
# installed (it belongs to someone and is left alone), or no X server for the window.
# Usage: install_play_purge.sh PACKAGE_DIR PACKAGE README
set -euo pipefail
package_dir=$1
package=$2
readme=$3
skip() {
  echo "skipped: $*"
  exit 77
}
[ "${MONOZERO_TEST_INSTALL:-}" = 1 ] ||
  skip "installs $package on this machine only when asked: MONOZERO_TEST_INSTALL=1 ctest --test-dir build -R '^package\\.'"
[ "$(id -u)" = 0 ] || skip "installing a package needs root"
command -v apt-get >/dev/null 2>&1 && command -v dpkg-query >/dev/null 2>&1 ||
  skip "no apt-get on this system"
case $package in
  monozero) ;;
  monozero-window)
    for tool in Xvfb xdotool; do
      command -v "$tool" >/dev/null 2>&1 || skip "playing the window needs $tool (tools/install-dependencies --tests)"
    done
    ;;
  *) echo "FAILED: no way to play $package"; exit 1 ;;
esac

# One run at a time on this machine: two would remove each other's installation.
exec 9>"${TMPDIR:-/tmp}/monozero-package-test.lock"
flock 9

installed_packages() {
  dpkg-query -W -f='${db:Status-Status} ${Package}:${Architecture}\n' | sed -n 's/^installed //p' | sort
}
is_installed() {
  dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null | grep -q '^installed$'
}
is_installed "$package" && skip "$package is already installed here"

debs=("$package_dir/${package}"_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAILED: no single $package package in $package_dir"; exit 1; }
# apt-get reads a local package as its unprivileged user: a folder it may read.
scratch=$(mktemp -d)
chmod 755 "$scratch"
cp "${debs[0]}" "$scratch/"
deb=$(basename "${debs[0]}")

# Every path of the package that is not there yet must be gone again at the end.
mapfile -t paths < <(dpkg-deb --fsys-tarfile "$scratch/$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||' | grep -v '^/\?$')
new_paths=()
for path in "${paths[@]}"; do
  if [ -e "$path" ] || [ -L "$path" ]; then
    [ -d "$path" ] || { echo "FAILED: $path is there before the package is installed"; exit 1; }
  else
    new_paths+=("$path")
  fi
done
before=$(installed_packages)

apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=300 "$@"
}
added=""
xvfb_pid=""
remove_added() {
  # shellcheck disable=SC2086 # one word per package
  [ -z "$added" ] || apt_get remove --purge $added >/dev/null
}
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  remove_added
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

echo "+ apt-get install ./$deb"
(cd "$scratch" && apt_get install --no-install-recommends "./$deb" >/dev/null)
added=$(comm -13 <(echo "$before") <(installed_packages) | tr '\n' ' ')
echo "installed: $added"
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The README's stream example: printf 'ANSWERS' | build/app/monozero.
example=$(grep -o -m1 '`[^`]*| build/app/monozero[^`]*`' "$readme" | tr -d '`')
[ -n "$example" ] || fail "the README has no stream example"

play_in_terminal() {
  example=${example//build\/app\/monozero/\/usr\/games\/monozero}
  echo "+ $example"
  set +e
  output=$(cd "$scratch" && timeout 30 bash -c "$example" 2>&1)
  status=$?
  set -e
  [ "$status" -eq 0 ] || fail "the example ended with status $status"
  grep -q 'Thank you for playing' <<<"$output" || fail "the example did not reach the closing notice"
  if grep -q 'Redo from start' <<<"$output"; then
    fail "an answer of the example was refused"
  fi
}

# The same answers typed into the window, each followed by Enter; the closing notice names
# itself in the title, and a key then ends the program with status 0.
play_in_window() {
  local answers display window title status program_pid
  answers=$(sed -n "s/^printf '\\([^']*\\)'.*/\\1/p" <<<"$example")
  [ -n "$answers" ] || { fail "the README's example has no printf of answers"; return; }
  Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.05
  done
  [ -s "$scratch/display" ] || { fail "Xvfb did not come up: $(tail -n 3 "$scratch/xvfb.log")"; return; }
  display=":$(head -n 1 "$scratch/display")"
  echo "+ /usr/games/monozero-window, typing $answers"
  DISPLAY=$display SDL_AUDIODRIVER=dummy /usr/games/monozero-window >"$scratch/program.log" 2>&1 &
  program_pid=$!
  export DISPLAY=$display
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^MONOZERO$' | head -n 1) || true
  if [ -z "$window" ]; then
    fail "no MONOZERO window appeared: $(cat "$scratch/program.log")"
    kill "$program_pid" 2>/dev/null || true
    return
  fi
  xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
  local rest=$answers piece
  while [ -n "$rest" ]; do
    piece=${rest%%\\r*}
    rest=${rest#*\\r}
    [ "$piece" = "$rest" ] && rest=""
    [ -z "$piece" ] || xdotool type --delay 30 "$piece"
    xdotool key --delay 30 Return
  done
  title=""
  for _ in $(seq 200); do
    title=$(xdotool getwindowname "$window" 2>/dev/null) || break
    [ "$title" = "MONOZERO - press any key to close" ] && break
    sleep 0.05
  done
  [ "$title" = "MONOZERO - press any key to close" ] ||
    fail "the example did not reach the closing notice: the title is \"$title\""
  xdotool key space
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$program_pid" 2>/dev/null; then
    fail "the window did not close after the closing notice's key"
    kill "$program_pid" 2>/dev/null || true
  fi
  set +e
  wait "$program_pid"
  status=$?
  set -e
  [ "$status" -eq 0 ] || fail "monozero-window ended with status $status: $(cat "$scratch/program.log")"
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

if [ -n "$example" ]; then
  case $package in
    monozero) play_in_terminal ;;
    monozero-window) play_in_window ;;
  esac
fi

echo "+ apt-get remove --purge $added"
remove_added
added=""
[ "$(installed_packages)" = "$before" ] ||
  fail "the installed packages differ from before: $(diff <(echo "$before") <(installed_packages) | tr '\n' ' ')"
is_installed "$package" && fail "$package is still installed"
for path in "${new_paths[@]}"; do
  if [ -e "$path" ] || [ -L "$path" ]; then
    fail "left behind: $path"
  fi
done

[ "$failures" -eq 0 ] && echo "PASSED: $package installed, played and purged; ${#new_paths[@]} new paths gone"
[ "$failures" -eq 0 ]
