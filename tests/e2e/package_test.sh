#!/usr/bin/env bash
# The Debian package of a build, as a player gets it. scripts/package.sh makes
# it from the build's programs and game folder and checks it with lintian and
# desktop-file-validate; this checks that lintian warns only about the
# configurations' Latin-1 texts, what the package holds and needs, then unpacks
# it and plays it on a private Xvfb display as a player who cannot write its
# data folder (nobody, when the tests run as root): "vorlane -T" shows the
# start scene with its music, F7 saves, F1 delivers, F8 restores, and Escape
# ends the game with status 0. The trace file, the save and the delivery are in
# the player's ~/.local/share/vorlane, the messages say so, and the data folder
# is unchanged.
# Usage: package_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1
build=$2
here=$(dirname "$0")
work=$(mktemp -d)
game=""
# shellcheck source-path=SCRIPTDIR
. "$here/display_lib.sh"
trap '[ -z "$game" ] || kill "$game" 2>/dev/null || true; stop_display
      chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; for f in "$work"/*.txt; do echo "--- $f"; tail -n 8 "$f"; done; exit 1; }

"$source/scripts/package.sh" "$build" "$work" >"$work/package.txt" 2>&1 || fail "scripts/package.sh"
deb=$(tail -n 1 "$work/package.txt")
unexpected=$(grep -E '^[EW]: ' "$work/package.txt" |
  grep -vxE 'W: vorlane: national-encoding \[usr/share/games/vorlane/vorlane(_fr)?\.dat\]') || true
[ -z "$unexpected" ] || fail "lintian: $unexpected"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in usr/games/vorlane usr/games/vorlane_utils usr/lib/games/vorlane/vorlane_sdl \
    usr/lib/games/vorlane/vorlane_utils usr/share/games/vorlane/vorlane_sdl \
    usr/share/games/vorlane/vorlane.dat usr/share/games/vorlane/vorlane_fr.dat \
    usr/share/games/vorlane/go_fenetre.sh usr/share/games/vorlane/cd/track01.mp3 \
    usr/share/games/vorlane/images/titre/fond.bmp usr/share/games/vorlane/sounds/voix/fr \
    usr/share/applications/vorlane.desktop usr/share/icons/hicolor/scalable/apps/vorlane.svg \
    usr/share/icons/hicolor/48x48/apps/vorlane.png usr/share/man/man6/vorlane.6.gz \
    usr/share/doc/vorlane/copyright usr/share/doc/vorlane/changelog.gz; do
  grep -qE "^\./$path/?$" <<<"$contents" || fail "the package has no $path"
done
! grep -E '\.bat$|generate_state|list\.txt$' <<<"$contents" || fail "files that are not the data set"
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *"libsdl1.2-compat-shim"* && $depends != *"libsdl1.2debian"* ]] ||
  fail "SDL 1.2 is not sdl12-compat: $depends"

# The player: nobody when the tests run as root (who writes anywhere), else the
# tester with the data folder made read-only.
root="$work/root"
home="$work/home"
data="$root/usr/share/games/vorlane"
user="$home/.local/share/vorlane"
dpkg-deb -x "$deb" "$root"
mkdir "$home"
chmod 755 "$work"
player=()
if [ "$(id -u)" -eq 0 ]; then
  chmod 777 "$home"
  player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  chmod -R a-w "$data"
fi
listing() { (cd "$data" && find . -printf '%p %s %T@\n' | sort); }
before=$(listing)

start_display 800x600x24  # the largest window that fits is the game's own 640 x 480
export HOME=$home SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$home/audio.raw
unset SDL_VIDEODRIVER XDG_DATA_HOME
(cd "$home" && exec "${player[@]}" "$root/usr/games/vorlane" -T >"$work/out.txt" 2>"$work/err.txt") &
game=$!
wait_until 10 grep -qs '^Go$' "$work/out.txt" || fail "the game did not print Go within 10 s"
window=$(timeout 10 xdotool search --sync --pid "$game" 2>/dev/null | head -n 1) || true
[ -n "$window" ] || fail "no game window"
sleep 1
import -window "$window" "$work/start.png"
convert "$data/images/titre/fond.bmp" "$work/title.png"
# The start scene: the title's picture, but for the hero, the button and the texts.
python3 "$here/frames.py" same "$work/start.png" "$work/title.png" --rows 30-477 --tolerance 0.15 ||
  fail "not the start scene"
python3 - "$home/audio.raw" <<'EOF' || fail "no music"
import array, sys
samples = array.array('h', open(sys.argv[1], 'rb').read())
sys.exit(0 if samples and max(map(abs, samples)) > 1000 else 1)
EOF

xdotool windowfocus --sync "$window" key F7
wait_until 5 grep -qs '^Game saved' "$work/out.txt" || fail "F7: no \"Game saved\" line within 5 s"
xdotool key F1
wait_until 30 grep -qs '^Compact delivery' "$work/out.txt" ||
  fail "F1: no \"Compact delivery\" line within 30 s"
xdotool key F8 Escape
wait_until 10 gone "$game" || fail "the game did not end within 10 s"
status=0
wait "$game" || status=$?
game=""

[ "$status" -eq 0 ] || fail "exit status $status"
[ "$(tail -n 1 "$work/out.txt")" = "Termine" ] || fail "the last line is not Termine"
for line in "Trace file: $user/vorlane.tra" "Game saved in $user/vorlane.sav" \
    "Compact delivery written to $user/vorlane.cre" "Game restored from $user/vorlane.sav"; do
  grep -qxF "$line" "$work/out.txt" || fail "no line \"$line\""
done
LC_ALL=C grep -q "Bilan m.moire fin doInit" "$user/vorlane.tra" || fail "no memory report in the trace file"
# F1's delivery runs from the player's folder: the archive with the game beside it.
for f in vorlane.cre vorlane_sdl vorlane.dat go_fenetre.sh cd/track02.mp3; do
  [ -s "$user/$f" ] || fail "the delivery has no $f"
done
[ "$(listing)" = "$before" ] || fail "the data folder changed"
exit 0
