#!/usr/bin/env bash
# Installs the package with `apt-get install ./monozero_*.deb` as a user would, plays the
# README's stream example through /usr/games/monozero, removes it with `apt-get remove --purge`
# and checks that the system is as it was: no path the package brought, and no package that
# came with it. Skips (status 77), saying why, where it cannot run: not root, no apt-get, or a
# monozero package already installed (it belongs to someone and is left alone).
# Usage: install_play_purge.sh PACKAGE_DIR README
set -euo pipefail
package_dir=$1
readme=$2
skip() {
  echo "skipped: $*"
  exit 77
}
[ "$(id -u)" = 0 ] || skip "installing a package needs root"
command -v apt-get >/dev/null 2>&1 && command -v dpkg-query >/dev/null 2>&1 ||
  skip "no apt-get on this system"

# One run at a time on this machine: two would remove each other's installation.
exec 9>"${TMPDIR:-/tmp}/monozero-package-test.lock"
flock 9

installed_packages() {
  dpkg-query -W -f='${db:Status-Status} ${Package}:${Architecture}\n' | sed -n 's/^installed //p' | sort
}
if dpkg-query -W -f='${db:Status-Status}' monozero 2>/dev/null | grep -q '^installed$'; then
  skip "monozero is already installed here"
fi

debs=("$package_dir"/monozero_*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAILED: no single package in $package_dir"; exit 1; }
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
remove_added() {
  # shellcheck disable=SC2086 # one word per package
  [ -z "$added" ] || apt_get remove --purge $added >/dev/null
}
trap 'remove_added; rm -rf "$scratch"' EXIT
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

# The README's stream example, with the program where the package puts it.
example=$(grep -o -m1 '`[^`]*| build/app/monozero[^`]*`' "$readme" | tr -d '`')
[ -n "$example" ] || fail "the README has no stream example"
example=${example//build\/app\/monozero/\/usr\/games\/monozero}
echo "+ $example"
set +e
output=$(cd "$scratch" && timeout 30 bash -c "$example" 2>&1)
status=$?
set -e
[ "$status" -eq 0 ] || fail "the example ended with status $status"
grep -q 'Thank you for playing' <<<"$output" || fail "the example did not reach the closing notice"
grep -q 'Redo from start' <<<"$output" && fail "an answer of the example was refused"

echo "+ apt-get remove --purge $added"
remove_added
added=""
[ "$(installed_packages)" = "$before" ] ||
  fail "the installed packages differ from before: $(diff <(echo "$before") <(installed_packages) | tr '\n' ' ')"
dpkg-query -W -f='${db:Status-Status}' monozero 2>/dev/null | grep -q '^installed$' &&
  fail "monozero is still installed"
for path in "${new_paths[@]}"; do
  if [ -e "$path" ] || [ -L "$path" ]; then
    fail "left behind: $path"
  fi
done

[ "$failures" -eq 0 ] && echo "PASSED: installed, played and purged; ${#new_paths[@]} new paths gone"
[ "$failures" -eq 0 ]
