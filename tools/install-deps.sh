#!/usr/bin/env bash
# Installs what building and testing the plug-ins needs on Debian: the host (Octave) with its
# development files, a BLAS, CMake, a C++ compiler and GoogleTest. Does nothing when all is there.
set -euo pipefail
packages=(octave liboctave-dev libopenblas-dev cmake g++ make libgtest-dev binutils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
