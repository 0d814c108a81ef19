#!/usr/bin/env bash
# First command of the README: install what is missing, build the plug-ins, run the example.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
bash "$root/tools/build.sh"
octave-cli --norc --quiet --eval "addpath('$root/build/mex'); run('$root/examples/first_calls.m');"
