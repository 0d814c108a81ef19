#!/usr/bin/env bash
# Builds the plug-ins and prints the figures of the 3D solids: the element routines called
# directly (work per element and rate against the core's nominal peak), then the same routines
# through vl_mk from Octave.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR="$root/build" bash "$root/tools/build.sh" -DVL_SANITIZE=OFF >/dev/null
"$root/build/bench/solid3d_bench"
echo
octave-cli --norc --quiet --no-history --eval \
  "addpath('$root/build/mex'); addpath('$root/tests/lib'); run('$root/bench/solid3d_bench.m');"
