#!/usr/bin/env bash
# Plays the SDL game's intro on a private Xvfb display, driven with xdotool:
# Space during the intro ends its waits, so Escape, which waits in the queue
# until the intro's script returns, ends the game within seconds instead of
# after the intro's 78.
# Usage: sdl_intro_test.sh GAME GAME_FOLDER
set -euo pipefail
game=$1
folder=$2
frames="$(cd "$(dirname "$0")" && pwd)/frames.py"
work=$(mktemp -d)
pid=""
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/display_lib.sh"
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; stop_display; rm -rf "$work"' EXIT
start_display 800x600x24
export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0  # as startup_smoke.sh: X11's own leaks
unset SDL_VIDEODRIVER SDL12COMPAT_FAKE_CDROM_PATH

fail() { echo "FAIL: $*"; cat "$work/out.txt" "$work/err.txt"; exit 1; }

cd "$folder" || exit 1
"$game" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
wait_until 30 grep -qs '^Go$' "$work/out.txt" || fail "the game did not print Go within 30 s"
window=$(timeout 10 xdotool search --sync --pid "$pid" 2>/dev/null | head -n 1) || true
[ -n "$window" ] || fail "no game window"
eval "$(xdotool getwindowgeometry --shell "$window")"
shot() { import -window root -crop "640x480+$X+$Y" "$work/$1.png"; }
started() { shot now && python3 "$frames" differ "$work/title.png" "$work/now.png" --rows 24-470 --least 0.5 >/dev/null; }
read -r x y <<<"$(python3 "$frames" point "$folder" O_titre_jouer)"
xdotool windowfocus --sync "$window" mousemove --window "$window" "$x" "$y"
sleep 0.5
shot title
xdotool click 1
# The intro runs inside the click, and its frames differ from the title's.
wait_until --every 0.5 20 started || fail "the intro did not start"
xdotool key space
sleep 0.5
start=$SECONDS
xdotool key Escape
wait_until 20 gone "$pid" || fail "Escape did not end the game within 20 s: the intro was not hurried"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(tail -n 1 "$work/out.txt")" = Termine ] || fail "the last line is not Termine"
echo "ok: ended $((SECONDS - start)) s after Escape"
