#!/usr/bin/env bash
# A session of the game as a newcomer starts it (scripts/play.sh) on a
# 1280 x 800 screen under Xvfb, with the mixer's output captured by SDL's
# disk audio driver: scripts/session.py plays its route with a screenshot after
# each step, the game then runs on until MINUTES have passed since it started,
# and Escape ends it. Then the capture is measured: clipped samples, and the
# level of every minute (a silent minute means the music has stopped). Fails
# when the game does not end with status 0 or the capture holds a fault.
# Usage: scripts/session.sh [MINUTES] [OUTDIR]   (default 3 and session-out);
# OUTDIR gets the screenshots, session.raw, session.wav and the game's output.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-3}
out=$(mkdir -p "${2:-session-out}" && cd "${2:-session-out}" && pwd)
[[ $minutes =~ ^[0-9]+$ ]] || { echo "usage: scripts/session.sh [MINUTES] [OUTDIR]" >&2; exit 2; }
work=$(mktemp -d)
game_pid=""
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/display_lib.sh
. "$root/tests/e2e/display_lib.sh"
finish() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  stop_display
  rm -rf "$work"
}
trap finish EXIT
# Built and generated first, so that the session's minutes are the game's.
VORLANE_BUILD_TARGETS=vorlane_sdl "$root/scripts/setup.sh" "$root/build" >/dev/null
python3 "$root/data/generate.py" "$root/build/game" >/dev/null
start_display 1280x800x24
rm -f "$out/session.raw" "$out"/*.png
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/session.raw" "$root/scripts/play.sh" >"$out/game.txt" 2>&1 &
game_pid=$!
started=$SECONDS
window=""
game_window() { window=$(xdotool search --onlyvisible --name '^Vorlane$' 2>/dev/null | head -n 1) || true; [ -n "$window" ]; }
wait_until 120 game_window || { echo "FAIL: no game window"; cat "$out/game.txt"; exit 1; }
python3 "$root/scripts/session.py" "$root/build/game" "$window" "$out"
while [ $((SECONDS - started)) -lt $((minutes * 60)) ]; do
  gone "$game_pid" && { echo "FAIL: the game ended during the session"; tail "$out/game.txt"; exit 1; }
  sleep 5
done
xdotool windowfocus "$window" key Escape
wait_until 15 gone "$game_pid" || { echo "FAIL: the game did not end on Escape"; exit 1; }
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
echo "the game ran $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
sox -t raw -r 44100 -e signed -b 16 -c 2 "$out/session.raw" "$out/session.wav"
python3 "$root/scripts/session.py" --measure "$out/session.raw"
