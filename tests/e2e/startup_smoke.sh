#!/usr/bin/env bash
# Starts vorlane_sdl in an empty folder on a private Xvfb display, checks the
# start-up lines, then ends it as a player would (Escape, or closing the
# window) and checks "Termine", exit status 0, and the window's size, title
# and icon. With hurry, in the game folder: the title's button starts the
# intro, Space hurries it, and Escape, which waits in the queue until the
# intro's script returns, ends the game within seconds instead of after the
# intro's 78.
# Usage: startup_smoke.sh GAME CLOSE_WINDOW_TOOL escape|close|hurry [GAME_FOLDER]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$1
closer=$2
how=$3
folder=${4:-.}
frames="$here/frames.py"
work=$(mktemp -d)
pid=""
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/display_lib.sh"
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; stop_display; rm -rf "$work"' EXIT
start_display 800x600x24
export SDL_AUDIODRIVER=dummy
# In the sanitizer build the X11 libraries that SDL loads and unloads leave
# leaks that cannot be named at exit; the engine's own are checked by the unit
# tests, so this check of the behaviour turns leak detection off.
export ASAN_OPTIONS=detect_leaks=0
unset SDL_VIDEODRIVER

fail() { echo "FAIL: $*"; cat out.txt err.txt; exit 1; }

# The window's frame into a file; whether the frames differ from the title's.
shot() { import -window root -crop "640x480+$X+$Y" "$1"; }
# shellcheck disable=SC2317  # called through wait_until
started() { shot now.png && python3 "$frames" differ title.png now.png --rows 24-470 --least 0.5 >/dev/null; }

# The intro from the title's button, then Space and Escape.
hurry_intro() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local x y
  read -r x y <<<"$(python3 "$frames" point "$folder" O_titre_jouer)"
  xdotool windowfocus --sync "$window" mousemove --window "$window" "$x" "$y"
  sleep 0.5
  shot title.png
  xdotool click 1
  # The intro runs inside the click, and its frames differ from the title's.
  wait_until --every 0.5 20 started || fail "the intro did not start"
  xdotool key space
  sleep 0.5
  xdotool key Escape
}

cd "$work" || exit 1
(cd "$folder" && exec "$game") >out.txt 2>err.txt &
pid=$!
wait_until 10 grep -qs '^Go$' out.txt || fail "the game did not print Go within 10 s"
window=$(timeout 10 xdotool search --sync --pid "$pid" 2>/dev/null | head -n 1) || true
[ -n "$window" ] || fail "no game window"
geometry=$(xdotool getwindowgeometry "$window" | grep Geometry) || true
title=$(xdotool getwindowname "$window") || true
xprop -id "$window" -notype -f _NET_WM_ICON 32c ' = $0+\n' _NET_WM_ICON >icon.txt 2>&1 || true
case $how in
  escape) xdotool windowfocus --sync "$window" key Escape ;;
  close) "$closer" "$window" ;;
  hurry) hurry_intro ;;
  *) fail "unknown way to end the game: $how" ;;
esac
wait_until 10 gone "$pid" || fail "the game did not end within 10 s"
status=0
wait "$pid" || status=$?
pid=""

expected=$'Init SDL\nDriver Video : [x11]\nDriver Audio : [dummy]\nInit Param\nSet SDL video Mode\nInit fond'
failed=0
[ "$(head -n 6 out.txt)" = "$expected" ] || { echo "start-up lines differ:"; cat out.txt; failed=1; }
[ "$(tail -n 1 out.txt)" = "Termine" ] || { echo "last line is not Termine:"; tail -n 3 out.txt; failed=1; }
[ "$status" -eq 0 ] || { echo "exit status $status"; failed=1; }
[ "$geometry" = "  Geometry: 640x480" ] || { echo "window $geometry"; failed=1; }
[ "$title" = Vorlane ] || { echo "window title \"$title\""; failed=1; }
python3 "$here/../../data/icon.py" --ico vorlane.ico
python3 "$frames" icon icon.txt vorlane.ico ||
  { echo "the window does not show the game's icon"; head -c 200 icon.txt; failed=1; }
exit $failed
