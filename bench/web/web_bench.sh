#!/usr/bin/env bash
# The browser build against the SDL game on this machine: the site's download
# sizes, the page's load and first frame, and the frame time on the title
# screen in the page (web_bench.js) and in the SDL game on a private Xvfb
# display (frames counted by frame_counter.c), both unpaced.
# Usage: bench/web/web_bench.sh SITE SDL_GAME GAME_FOLDER DRIVER_MODULES
#   (DRIVER_MODULES: puppeteer-core's node_modules, as the web tests install it)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$1
sdl=$(realpath "$2")
game=$(realpath "$3")
work=$(mktemp -d)
# shellcheck source-path=SCRIPTDIR/../../tests/e2e
. "$here/../../tests/e2e/display_lib.sh"
trap 'stop_display; rm -rf "$work"' EXIT

size() { du -cb "$@" | tail -n 1 | cut -f1 | awk '{printf "%.1f MB", $1 / 1e6}'; }
echo "download before the first click: $(size "$site"/*.html "$site"/*.js "$site"/*.wasm "$site"/*.data)" \
     "(program $(size "$site"/vorlane.wasm "$site"/vorlane.js), data set $(size "$site"/game.data));" \
     "music streamed: $(size "$site"/cd/*.mp3)"

NODE_PATH=$4 node "$here/web_bench.js" "$site"

cc -O2 -shared -fPIC -o "$work/frame_counter.so" "$here/frame_counter.c" -ldl
start_display 1024x768x24
(cd "$game" && SDL_AUDIODRIVER=dummy LD_PRELOAD="$work/frame_counter.so" exec "$sdl" >"$work/out.txt" 2>"$work/err.txt") &
pid=$!
wait_until 10 grep -qs '^Go$' "$work/out.txt" || { echo "the SDL game did not start"; exit 1; }
sleep 10
window=$(xdotool search --onlyvisible --pid "$pid" | head -n 1)
xdotool windowfocus --sync "$window" key Escape
wait "$pid"
grep '^native:' "$work/err.txt"
