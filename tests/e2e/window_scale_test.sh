#!/usr/bin/env bash
# Starts vorlane_sdl with the given options on a private Xvfb screen of the
# given size and checks the window's size and that it lies wholly on the
# screen, then ends it with Escape.
# Usage: window_scale_test.sh GAME SCREEN EXPECTED_SIZE OPTIONS...
#   e.g. window_scale_test.sh vorlane_sdl 1280x800 960x720 -scale max
set -euo pipefail
game=$1
screen=$2
expected=$3
shift 3
work=$(mktemp -d)
pid=""
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/display_lib.sh"
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; stop_display; rm -rf "$work"' EXIT
start_display "${screen}x24"
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
unset SDL_VIDEODRIVER

fail() { echo "FAIL: $*"; cat "$work/out.txt"; exit 1; }

cd "$work"
"$game" "$@" >out.txt 2>&1 &
pid=$!
wait_until 10 grep -qs '^Go$' out.txt || fail "the game did not print Go within 10 s"
window=$(timeout 10 xdotool search --sync --pid "$pid" 2>/dev/null | head -n 1) || true
[ -n "$window" ] || fail "no game window"
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window ${WIDTH}x$HEIGHT at $X,$Y on $screen ($(grep 'Window scale' out.txt || true))"
[ "${WIDTH}x$HEIGHT" = "$expected" ] || fail "window ${WIDTH}x$HEIGHT, not $expected"
if [ "$X" -lt 0 ] || [ "$Y" -lt 0 ] || [ $((X + WIDTH)) -gt "${screen%x*}" ] ||
  [ $((Y + HEIGHT)) -gt "${screen#*x}" ]; then
  fail "the window is not wholly on the screen"
fi
xdotool windowfocus --sync "$window" key Escape
wait_until 10 gone "$pid" || fail "the game did not end within 10 s"
pid=""
