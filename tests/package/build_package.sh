#!/bin/sh
# Builds the Debian packages as `cmake --workflow --preset package` does, in a folder of its own.
# Usage: build_package.sh SOURCE_DIR BUILD_DIR
set -eu
rm -f "$2"/monozero_*.deb "$2"/monozero-window_*.deb
cmake -S "$1" -B "$2" --preset package >/dev/null
cmake --build "$2" --parallel 4
cpack --config "$2/CPackConfig.cmake" -B "$2"
