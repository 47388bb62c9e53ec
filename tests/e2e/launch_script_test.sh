#!/usr/bin/env bash
# A game folder's launch script as a player uses it after a build: run from
# another working directory, build/game/go_fenetre.sh (or go_fullscreen.sh)
# finds the build's game in the folder above and starts it, and the music
# track it plays from start-up starts again whenever it ends (-loop). The
# folders copy a build's layout: the game, and beside it its game folder with
# the data set, the sources' launch scripts and a cd folder of two 2-second
# tones (track01 500 Hz, track02 1250 Hz; start-up plays track02). The game's
# sound goes to a file through SDL's disk audio driver, measured by music.py.
# Usage: launch_script_test.sh SOURCE_DIR GAME GAME_FOLDER go_fenetre|go_fullscreen
set -euo pipefail
source_dir=$1
game=$2
game_data=$3
script=$4
music="$(dirname "$0")/music.py"
work=$(mktemp -d)
pid=""
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/display_lib.sh"
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; stop_display; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$work/out.txt" "$work/err.txt"; exit 1; }

seconds=2  # each track's length
folder="$work/build/game"
mkdir -p "$folder/cd" "$work/streams" "$work/elsewhere"
ln -s "$game" "$work/build/vorlane_sdl"
for f in "$game_data"/*; do
  case $(basename "$f") in cd | go_*) ;; *) ln -s "$f" "$folder/" ;; esac
done
cp "$source_dir"/tools/launch/*.sh "$folder/"
# The right channel a quarter period behind the left: no frame of a tone is
# all zeros, which music.py would take for silence.
for track in "01 500" "02 1250"; do
  read -r n hz <<<"$track"
  sox -n -r 44100 -c 2 "$work/tone.wav" synth "$seconds" sine "$hz" sine "$hz" 0 25 gain -6
  lame --quiet -b 128 "$work/tone.wav" "$folder/cd/track$n.mp3"
done

start_display 1024x768x24
unset SDL_VIDEODRIVER
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"
cd "$work/elsewhere"
began=$(date +%s%N)
"$folder/$script.sh" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
wait_until 20 grep -qs '^Go$' "$work/out.txt" || fail "$script.sh did not start the game within 20 s"
# Long enough for the track to play three times, with up to a second between
# its end and the check that starts it again.
sleep $((4 * seconds + 1))
kill "$pid"
wait_until 10 gone "$pid" || fail "the game did not end within 10 s of SIGTERM"
pid=""
ended=$(date +%s%N)

# The driver writes 16-bit stereo at the real time's pace, at a rate of its
# device's: the standard rate nearest to what the file's size and the run's
# time give.
bytes=$(stat -c %s "$work/audio.raw")
rate=$(awk -v b="$bytes" -v ns=$((ended - began)) 'BEGIN {
  r = b / 4 / (ns / 1e9); best = 22050
  split("22050 44100 48000", rates, " ")
  for (i in rates) if ((rates[i] - r) ^ 2 < (best - r) ^ 2) best = rates[i]
  print best }')
mv "$work/audio.raw" "$work/streams/${began}_${rate}_2_16.raw"
measured=$(python3 "$music" streams "$work/streams" "$began" 500 1250)
echo "$measured"
read -r _ _ heard level _ share <<<"$measured"
awk -v s="$share" 'BEGIN { exit !(s > 0.5) }' || fail "what played is not track02 (share $share at its tone)"
awk -v l="$level" 'BEGIN { exit !(l > -30) }' || fail "track02 played at $level dB"
# Once, the track is heard for its length; -loop plays it at least twice more.
awk -v h="$heard" -v s="$seconds" 'BEGIN { exit !(h >= 2.5 * s) }' ||
  fail "track02 was heard for $heard s: it did not start again after its end"
echo "ok: $script.sh started the game from the build's game folder; track02 heard for $heard s"
