#!/usr/bin/env bash
# Second command of the README: the whole test suite, once with plain plug-ins and once with the
# plug-ins built under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
jobs=$(nproc)
status=0
BUILD_DIR="$root/build" bash "$root/tools/build.sh" -DVL_SANITIZE=OFF
(cd "$root/build" && ctest --output-on-failure -j "$jobs") || status=1
BUILD_DIR="$root/build-sanitize" bash "$root/tools/build.sh" -DVL_SANITIZE=ON
(cd "$root/build-sanitize" && ctest --output-on-failure -j "$jobs") || status=1
exit $status
