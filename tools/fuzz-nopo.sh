#!/usr/bin/env bash
# Builds the libFuzzer target of the NOPO reader with clang++ in build-fuzz/, writes the sample
# NOPO files of the tests as its seed corpus (tools/make_nopo_corpus.m) and runs it. Arguments
# go to libFuzzer; without any, it runs a million inputs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-fuzz}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVL_FUZZ=ON >/dev/null
cmake --build "$build" --target nopo_fuzz -j "$(nproc)"
seeds="$build/nopo-seeds"
work="$build/nopo-corpus"
rm -rf "$seeds"
octave-cli --norc --quiet --no-history --eval "addpath('$root/tools'); make_nopo_corpus('$seeds')"
mkdir -p "$work"
[ $# -gt 0 ] || set -- -runs=1000000
"$build/tests/fuzz/nopo_fuzz" "$@" "$work" "$seeds"
