#!/usr/bin/env bash
# Installs what is missing, builds the Release configuration and starts the program.
# Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
w9_install_missing

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DW9_BUILD_TESTS=OFF -DW9_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target W9

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" = "" ]; then
    echo "No display found. Start the program under a virtual display:"
    echo "    apt-get install xvfb && xvfb-run -a -s '-screen 0 1280x900x24' build/release/W9"
    exit 1
fi
exec build/release/W9 "$@"
