#!/usr/bin/env bash
# Writes the game's data set into a new folder as the tool's tree delivery
# makes it, for each configuration: the configuration, every file it names,
# the launch files and the music tracks, and nothing else the game folder
# holds. The delivery's list and its copy of the program are left out: each
# package puts its own program there.
# Usage: scripts/data-set.sh BUILD OUT   (BUILD: a Linux build with its game folder)
set -euo pipefail
build=$(cd "$1" && pwd)
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for config in vorlane.dat vorlane_fr.dat; do
  (cd "$build/game" && "$build/vorlane_utils" "-C$config" "-GD$out/list.txt") >"$log"
  if grep -q '^Pb' "$log"; then cat "$log" >&2; exit 1; fi
  cp "$build/game/$config" "$out/"
done
rm "$out/list.txt" "$out/vorlane_sdl"
