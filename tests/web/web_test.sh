#!/usr/bin/env bash
# Runs one scenario of web_game_test.js on the browser build's site. The start
# scenario first takes the Linux SDL game's start frame on a private 16-bit
# display, for the page's frame to be compared with.
# Usage: web_test.sh SITE GAME_FOLDER SDL_GAME SCENARIO
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$1
game=$2
sdl=$3
scenario=$4
work=$(mktemp -d)
pids=()
# shellcheck source-path=SCRIPTDIR/../e2e
. "$here/../e2e/display_lib.sh"
# shellcheck source-path=SCRIPTDIR/../e2e
. "$here/../e2e/sdl_frame_lib.sh"
fail() { echo "FAIL: $*"; exit 1; }
cleanup() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT

reference=()
if [ "$scenario" = start ]; then
  export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
  unset SDL_VIDEODRIVER
  start_display 1024x768x16
  sdl_frame
  reference=("$work/sdl.png")
fi
node "$here/web_game_test.js" "$site" "$game" "$scenario" "${reference[@]}"
