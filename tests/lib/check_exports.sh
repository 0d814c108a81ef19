#!/usr/bin/env bash
# Checks that a plug-in's dynamic symbol table defines mexFunction alone, in version node MEX.
set -euo pipefail
file=$1
defined=$(readelf --dyn-syms --wide "$file" |
  awk '$5 == "GLOBAL" || $5 == "WEAK" { if ($7 != "UND") print $8 }' | sort)
if [ "$defined" != "$(printf 'MEX\nmexFunction@@MEX')" ]; then
  echo "unexpected exported symbols in $file:"
  echo "$defined"
  exit 1
fi
echo "$file exports mexFunction@@MEX only"
