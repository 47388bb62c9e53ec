#!/usr/bin/env bash
# The music of a Windows program under Wine, which has no CD drive: the game
# folder's cd\trackNN.mp3 files play through the multimedia library, and what
# Wine plays is captured. The folder is the game's with two tracks of pure
# tones that a measurement tells apart (track01 500 Hz, track02 1250 Hz), so
# that neither the other track nor a sound effect can pass for one.
# Usage: windows_music_test.sh WINDOWS_BUILD GAME_FOLDER WINEPREFIX SCENARIO
#   dx         vorlane_dx.exe
#   sdl        vorlane_sdl.exe
#   dx-loop    vorlane_dx.exe -loop
#   sdl-loop   vorlane_sdl.exe -loop
# Each plays track02 from its start-up. Without -loop, track01 when the
# title's "play" button starts the intro, and track02 again, from its start,
# when the intro's cut scene ends (28 s of waits) and the story begins; a new
# track replaces the one playing. With -loop, track02 lasts 3 s and starts
# again after its end, within the second the game takes to notice it.
set -euo pipefail
windows=$1
game_data=$2
export WINEPREFIX=$3
scenario=$4
frames="$(dirname "$0")/frames.py"
music="$(dirname "$0")/music.py"
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/wine_lib.sh"

one=500 two=1250  # the tones of track01 and track02, in Hz

# The game folder: the data set, with the tone tracks as its cd folder.
game="$work/game"
mkdir -p "$game/cd" "$work/streams" "$work/home"
for f in "$game_data"/*; do [ "$(basename "$f")" = cd ] || ln -s "$f" "$game/"; done
two_seconds=20
options=()
if [[ $scenario == *-loop ]]; then
  two_seconds=3
  options=(-loop)
fi
for track in "01 $one 40" "02 $two $two_seconds"; do
  read -r n hz seconds <<<"$track"
  sox -n -r 44100 -c 2 "$work/tone.wav" synth "$seconds" sine "$hz" gain -6
  lame --quiet -b 128 "$work/tone.wav" "$game/cd/track$n.mp3"
done

# ALSA's default device, for Wine's players: each stream they open goes
# through the pacer to a file of $work/streams named by its start time and
# format (ALSA reads %% as %, and %r, %c and %b as the stream's rate, channels
# and bits).
export HOME="$work/home"
cat >"$HOME/.asoundrc" <<EOF
pcm.!default {
  type file
  slave.pcm "null"
  file "|python3 $music pace %r %c %b $work/streams/\$(date +%%s%%N)_%r_%c_%b.raw"
  format "raw"
}
pcm.null { type null }
EOF

# The streams, as music.py measures them: "name start seconds level
# share_one share_two" each, their start in seconds after $origin.
streams() { python3 "$music" streams "$work/streams" "$origin" "$one" "$two"; }
# The first stream that started at or after the given second and plays track
# NUMBER (1 or 2) audibly: at least a second of sound, above -30 dB of full
# scale, mostly at the track's tone. Its line into $found.
find_track() {
  found=$(streams | awk -v after="$2" -v col=$((4 + $1)) \
    '$2 >= after && $3 >= 1 && $4 > -30 && $col > 0.5 { print; exit }')
  [ -n "$found" ]
}
# Fails with the streams shown and the reason: two tracks at once (Wine mixes
# what a program plays at the same time into one stream), or the one given.
fail_streams() {
  local all
  all=$(streams)
  echo "$all"
  if awk '$5 > 0.2 && $6 > 0.2 { mixed = 1 } END { exit !mixed }' <<<"$all"; then
    fail "track01 and track02 play at the same time"
  fi
  fail "$1"
}
# A field of a stream's line (2 its start, 3 its seconds of sound), and the
# size of its file.
field() { awk -v n="$2" '{ print $n }' <<<"$1"; }
size() { stat -c %s "$work/streams/$(field "$1" 1)"; }

start_display 1024x768x16
origin=$(date +%s%N)
case $scenario in
dx | dx-loop)
  run_windows "$game" dx "$windows/vorlane_dx.exe" "${options[@]}"
  wait_window winTitle
  ;;
sdl | sdl-loop)
  mkdir "$work/bin"
  cp "$windows/vorlane_sdl.exe" "$work/bin/"
  run_windows "$game" winsdl "$work/bin/vorlane_sdl.exe" "${options[@]}"
  wait_window --class vorlane_sdl.exe
  ;;
*)
  fail "unknown scenario $scenario"
  ;;
esac
use_client_area

# Start-up plays track02 while the title shows.
wait_until --every 1 30 find_track 2 0 || fail_streams "no track02 at start-up within 30 s"
echo "start-up: $found"

if [ ${#options[@]} -gt 0 ]; then
  first=$found
  wait_until --every 1 30 find_track 2 "$(awk -v s="$(field "$first" 2)" 'BEGIN { print s + 1 }')" ||
    fail_streams "track02 did not start again within 30 s"
  streams
  gap=$(awk -v a="$(field "$first" 2)" -v b="$(field "$found" 2)" 'BEGIN { printf "%.2f", b - a }')
  echo "track02 started again $gap s after it began"
  # Its 3 s, the second between checks, and Wine's time to open the file
  # again on a loaded machine.
  awk -v g="$gap" 'BEGIN { exit !(g >= 3 && g <= 7) }' || fail "track02 started again $gap s after it began"
  echo "ok: $scenario"
  exit 0
fi

sleep 1
origin=$(date +%s%N)
click_object O_titre_jouer
point 320 100
wait_until --every 1 20 find_track 1 0 || fail_streams "no track01 within 20 s of the intro's start"
intro=$found
wait_until --every 2 60 find_track 2 "$(field "$intro" 2)" ||
  fail_streams "no track02 after track01 within 60 s"
story=$found

# A new track replaces the one playing: track01's file grows no more while
# track02's does.
intro_size=$(size "$intro")
story_size=$(size "$story")
sleep 2
streams
[ "$(size "$intro")" -eq "$intro_size" ] || fail_streams "track01 goes on after track02 started"
[ "$(size "$story")" -gt "$story_size" ] || fail_streams "track02 stopped"

# track01 began with the intro and was heard through its cut scene; track02
# began when the cut scene's 28 s of waits had passed (the frames between
# waits add a little, a slow machine more).
intro=$(streams | grep "^$(field "$intro" 1) ")
began=$(field "$intro" 2)
heard=$(field "$intro" 3)
gap=$(awk -v a="$began" -v b="$(field "$story" 2)" 'BEGIN { printf "%.2f", b - a }')
echo "track01 began $began s after the click, was heard for $heard s; track02 began $gap s after it"
awk -v a="$began" 'BEGIN { exit !(a < 10) }' || fail "track01 began $began s after the click"
awk -v h="$heard" 'BEGIN { exit !(h >= 14) }' || fail "only $heard s of track01 were heard"
awk -v g="$gap" 'BEGIN { exit !(g >= 27 && g <= 36) }' || fail "track02 began $gap s after track01, not 28 s"

# Escape ends the DirectDraw game from inside the intro's waits; the SDL game
# would read it only after the intro, and the test's end stops it.
if [ "$scenario" = dx ]; then
  key Escape
  ends_with_0 15
fi
echo "ok: $scenario"
