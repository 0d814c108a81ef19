#!/usr/bin/env bash
# Configures and builds the plug-ins into BUILD_DIR/mex (default build/); extra arguments go to
# CMake (for instance -DVL_SANITIZE=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
