#!/usr/bin/env bash
# Sets everything up, builds the game (only the game: the tests and benchmarks
# are built by the test command) and its data set, and starts the game
# in the data folder with its music, which starts again whenever it ends, in a
# window as many times larger as fits the desktop, at 60 frames a second. Extra
# arguments go to the game first, so its own -scale or -fps win.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
VORLANE_BUILD_TARGETS=vorlane_sdl "$root/scripts/setup.sh" "$build"
game="$build/game"
if [ -f "$root/data/generate.py" ]; then
  python3 "$root/data/generate.py" "$game"
fi
mkdir -p "$game"
cd "$game"
export SDL12COMPAT_FAKE_CDROM_PATH="$game/cd"
# French players hear the French recordings, which vorlane_fr.dat names.
case " $* " in *" -F "*) [ -f vorlane_fr.dat ] && set -- "$@" -Cvorlane_fr.dat ;; esac
exec "$build/vorlane_sdl" "$@" -scale max -fps 60 -loop
