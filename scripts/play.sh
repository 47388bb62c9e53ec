#!/usr/bin/env bash
# Sets everything up, builds the game (only the game: the tests and benchmarks
# are built by the test command) and its data set, and starts the game through
# its data folder's launch script (tools/launch/go_fenetre.sh): with its music,
# which starts again whenever it ends, in a window as large as fits the
# desktop, at 60 frames a second. Extra arguments go to the game first, so its
# own -scale or -fps win.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
VORLANE_BUILD_TARGETS=vorlane_sdl "$root/scripts/setup.sh" "$build"
python3 "$root/data/generate.py" "$build/game"
exec "$build/game/go_fenetre.sh" "$@"
