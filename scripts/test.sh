#!/usr/bin/env bash
# Sets everything up, builds with warnings as errors and runs the whole test
# suite, with the Windows build's DirectDraw game under Wine. --sanitize builds
# and runs the suite under AddressSanitizer and UndefinedBehaviorSanitizer in a
# separate build folder (without the Windows build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
if [ "${1:-}" = "--sanitize" ]; then
  build="$root/build-sanitize"
  extra=(-DVORLANE_SANITIZE=ON -DVORLANE_BENCH=OFF)
else
  "$root/scripts/build-windows.sh" "$root/build-windows" -DVORLANE_WERROR=ON
  extra=(-DVORLANE_WINDOWS_BUILD="$root/build-windows")
fi
"$root/scripts/setup.sh" "$build" -DVORLANE_WERROR=ON "${extra[@]}"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
