#!/usr/bin/env bash
# What each package holds and what it pulls in: the terminal's package brings no display
# library, the window's stands alone, and no file is in both (dpkg would refuse to install the
# second one).
# Usage: check_packages.sh PACKAGE_DIR PACKAGE... (the packages this build makes)
set -euo pipefail
package_dir=$1
shift
wanted=" $* "
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# package | files it must hold | files it must not hold | Depends it must not name (regex)
cases=(
  "monozero|/usr/games/monozero /usr/share/man/man6/monozero.6.gz /usr/share/doc/monozero/copyright /usr/share/doc/monozero/changelog.gz|/usr/games/monozero-window /usr/share/applications/monozero-window.desktop|sdl|x11|xcb|wayland|gl|pulse|asound|monozero"
  "monozero-window|/usr/games/monozero-window /usr/share/man/man6/monozero-window.6.gz /usr/share/applications/monozero-window.desktop /usr/share/metainfo/org.monozero.monozero_window.metainfo.xml /usr/share/icons/hicolor/16x16/apps/monozero-window.png /usr/share/icons/hicolor/512x512/apps/monozero-window.png /usr/share/doc/monozero-window/copyright /usr/share/doc/monozero-window/changelog.gz|/usr/games/monozero /usr/share/man/man6/monozero.6.gz|ncurses|tinfo|monozero"
)
declare -A files_of
for case in "${cases[@]}"; do
  IFS='|' read -r package present absent forbidden <<<"$case"
  [[ $wanted == *" $package "* ]] || continue
  debs=("$package_dir/${package}"_*.deb)
  if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "no single $package package in $package_dir"
    continue
  fi
  files=$(dpkg-deb --fsys-tarfile "${debs[0]}" | tar -t | grep -v '/$' | sed 's|^\./|/|' | sort)
  files_of[$package]=$files
  for path in $present; do
    grep -qxF "$path" <<<"$files" || fail "$package lacks $path"
  done
  for path in $absent; do
    grep -qxF "$path" <<<"$files" && fail "$package holds $path, which belongs to the other package"
  done
  depends=$(dpkg-deb -f "${debs[0]}" Depends)
  # One name a line, versions dropped.
  names=$(tr ',|' '\n\n' <<<"$depends" | sed -e 's/(.*)//' -e 's/[[:space:]]//g' -e '/^$/d')
  [ -n "$names" ] || fail "$package depends on nothing: the libraries it links were not found"
  bad=$(grep -E "^($forbidden)|^lib($forbidden)" <<<"$names" || true)
  [ -z "$bad" ] || fail "$package depends on $(tr '\n' ' ' <<<"$bad")"
  echo "$package: $(wc -l <<<"$files") files; Depends: $depends"
done

for package in "$@"; do
  [ -n "${files_of[$package]:-}" ] || [ "$failures" -gt 0 ] || fail "no case for the package $package"
done
if [ -n "${files_of[monozero]:-}" ] && [ -n "${files_of[monozero-window]:-}" ]; then
  shared=$(comm -12 <(echo "${files_of[monozero]}") <(echo "${files_of[monozero-window]}"))
  [ -z "$shared" ] || fail "both packages hold $(tr '\n' ' ' <<<"$shared")"
fi

[ "$failures" -eq 0 ] && echo PASSED
[ "$failures" -eq 0 ]
