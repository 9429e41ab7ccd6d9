#!/usr/bin/env bash
# makedeb.sh BUILD_DIR OUT_DIR: makes the package from BUILD_DIR's install target in OUT_DIR and prints the
# .deb's path. OUT_DIR holds CPack's work files too, so checks that run side by side share nothing.
set -euo pipefail
build=$1 out=$2
if ! cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  exit 1
fi
ls "$out"/quorin_*.deb
