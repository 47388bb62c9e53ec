#!/usr/bin/env bash
# Installs the Debian packages the project needs (when missing) and builds it.
# Usage: scripts/setup.sh [build-dir] [extra cmake args...]
#        scripts/setup.sh --packages    (only installs the packages)
# VORLANE_BUILD_TARGETS names the targets to build (default: all of them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
shift || true

packages=(
  build-essential cmake pkg-config python3
  libsdl1.2-compat-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb x11-utils xdotool imagemagick libx11-dev
  librsvg2-bin fonts-dejavu-core espeak-ng flite sox lame fluidsynth fluid-soundfont-gm
  festival festvox-us-slt-hts festvox-kdlpc16k
  dpkg-dev lintian desktop-file-utils shellcheck
)
"$root/scripts/install-packages.sh" "${packages[@]}"
[ "$build" = "--packages" ] && exit 0

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${VORLANE_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
targets=()
for t in ${VORLANE_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
