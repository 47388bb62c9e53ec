#!/usr/bin/env bash
# Sets everything up, builds with warnings as errors and runs the whole test
# suite, with the Windows build's DirectDraw game under Wine and the browser
# build in headless chromium. --sanitize builds and runs the suite under
# AddressSanitizer and UndefinedBehaviorSanitizer in a separate build folder
# (without the Windows and browser builds), after running every fuzz target
# briefly and soaking the running game for a minute.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
if [ "${1:-}" = "--sanitize" ]; then
  build="$root/build-sanitize"
  extra=(-DVORLANE_SANITIZE=ON -DVORLANE_BENCH=OFF)
else
  "$root/scripts/build-windows.sh" "$root/build-windows" -DVORLANE_WERROR=ON
  extra=(-DVORLANE_WINDOWS_BUILD="$root/build-windows" -DVORLANE_WEB_BUILD="$root/build-web")
fi
"$root/scripts/setup.sh" "$build" -DVORLANE_WERROR=ON "${extra[@]}"
if [ "${1:-}" = "--sanitize" ]; then
  # Reliability: every fuzz target for 30 s, then a minute of the running game.
  "$root/scripts/fuzz.sh" 30
  "$root/scripts/soak.sh" 1
else
  # The browser build, with the data set that the Linux build generated.
  "$root/scripts/build-web.sh" "$root/build-web" "$build/game"
fi
cd "$build"
ctest --output-on-failure -j"$(nproc)"
