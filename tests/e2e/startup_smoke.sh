#!/usr/bin/env bash
# Starts vorlane_sdl in an empty folder on a private Xvfb display, checks the
# start-up lines, then ends it as a player would (Escape, or closing the
# window) and checks "Termine" and exit status 0.
# Usage: startup_smoke.sh GAME CLOSE_WINDOW_TOOL escape|close
set -u
game=$1
closer=$2
how=$3
work=$(mktemp -d)
. "$(dirname "$0")/display_lib.sh"
trap 'kill $display_pid 2>/dev/null; rm -rf "$work"' EXIT
start_display 800x600x24
export SDL_AUDIODRIVER=dummy
# In the sanitizer build the X11 libraries that SDL loads and unloads leave
# leaks that cannot be named at exit; the engine's own are checked by the unit
# tests, so this check of the behaviour turns leak detection off.
export ASAN_OPTIONS=detect_leaks=0
unset SDL_VIDEODRIVER

cd "$work"
"$game" >out.txt 2>err.txt &
pid=$!
for _ in $(seq 100); do grep -q '^Go$' out.txt 2>/dev/null && break; sleep 0.1; done
window=$(timeout 10 xdotool search --sync --pid "$pid" 2>/dev/null | head -n 1)
[ -n "$window" ] || { echo "no game window"; cat out.txt err.txt; kill $pid 2>/dev/null; exit 1; }
geometry=$(xdotool getwindowgeometry "$window" | grep Geometry)
case $how in
  escape) xdotool windowfocus --sync "$window" key Escape ;;
  close) "$closer" "$window" ;;
esac
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "the game did not end"; kill $pid; exit 1; fi
wait $pid
status=$?

expected=$'Init SDL\nDriver Video : [x11]\nDriver Audio : [dummy]\nInit Param\nSet SDL video Mode\nInit fond'
fail=0
[ "$(head -n 6 out.txt)" = "$expected" ] || { echo "start-up lines differ:"; cat out.txt; fail=1; }
grep -q '^Go$' out.txt || { echo "no Go"; fail=1; }
[ "$(tail -n 1 out.txt)" = "Termine" ] || { echo "last line is not Termine:"; tail -n 3 out.txt; fail=1; }
[ "$status" -eq 0 ] || { echo "exit status $status"; fail=1; }
[ "$geometry" = "  Geometry: 640x480" ] || { echo "window $geometry"; fail=1; }
exit $fail
