#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what the desktop reads: the desktop entry
# with desktop-file-validate, the AppStream metainfo with appstreamcli, and the icon the entry
# names at every size of the hicolor theme, each a PNG of that size. A validator that is not
# installed is said to be skipped; the icons are always checked.
# Usage: check_desktop_files.sh BUILD_DIR
set -u
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

cmake --install "$build_dir" --prefix "$prefix" >/dev/null || { echo "FAILED: cmake --install"; exit 1; }
entry=$prefix/share/applications/monozero-window.desktop
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml 2>/dev/null | head -n 1)
[ -f "$entry" ] || fail "no desktop entry installed"
[ -n "$metainfo" ] || fail "no metainfo installed"

if command -v desktop-file-validate >/dev/null 2>&1; then
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
  [ -z "$report" ] || fail "desktop-file-validate says: $report"
else
  echo "skipped: desktop-file-validate is not installed"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
else
  echo "skipped: appstreamcli is not installed"
fi

# The icon the entry names, at each size the theme looks in.
icon=$(sed -n 's/^Icon=//p' "$entry")
[ -n "$icon" ] || fail "the desktop entry names no icon"
# The width and height of a PNG, from its header chunk.
png_size() {
  local bytes
  bytes=$(od -An -tx1 -j0 -N24 "$1" | tr -d ' \n')
  [ "${bytes:0:16}" = 89504e470d0a1a0a ] && [ "${bytes:24:8}" = 49484452 ] || return 1
  echo "$((16#${bytes:32:8}))x$((16#${bytes:40:8}))"
}
for size in 16 22 24 32 48 64 128 192 256 512; do
  file=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
  if [ ! -f "$file" ]; then
    fail "no ${size}x${size} icon: $file"
  elif [ "$(png_size "$file")" != "${size}x${size}" ]; then
    fail "the ${size}x${size} icon is not a PNG of that size: $(png_size "$file" || echo 'not a PNG')"
  fi
done
if command -v identify >/dev/null 2>&1; then
  identify "$prefix/share/icons/hicolor/48x48/apps/$icon.png" >/dev/null 2>&1 ||
    fail "ImageMagick cannot read the 48x48 icon"
fi

[ "$failures" -eq 0 ] && echo PASSED
[ "$failures" -eq 0 ]
