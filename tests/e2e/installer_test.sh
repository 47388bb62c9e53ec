#!/usr/bin/env bash
# The Windows setup program built from this build (scripts/package-windows.sh),
# run under Wine in a fresh prefix of the test's own as a player would use it:
# installed silently, its files, shortcuts and uninstall key checked; the game
# started from the window shortcut's target, arguments and folder shows the
# start scene, writes its trace file and saves into %APPDATA%\Vorlane since
# the install folder is read-only, and ends with status 0 on Escape; the uninstaller, run silently,
# leaves nothing of the installation. Wine runs as nobody when the tests run
# as root (who writes anywhere), with a home of the test's own.
# Usage: installer_test.sh WINDOWS_BUILD LINUX_BUILD SOURCE
set -euo pipefail
windows=$1
linux=$2
source=$3
game="$linux/game"
sdl="$linux/vorlane_sdl"
here=$(cd "$(dirname "$0")" && pwd)
frames="$here/frames.py"
# shellcheck source-path=SCRIPTDIR
. "$here/wine_lib.sh"

setup=$("$source/scripts/package-windows.sh" "$windows" "$linux" "$work/out" | tail -n 1)
[ -s "$setup" ] || fail "no setup program"
[[ $(basename "$setup") =~ ^vorlane-setup-[0-9][^-]*-x64\.exe$ ]] || fail "setup program named $setup"

if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$work"
  player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
cp "$exit_status_tool" "$work/"
exit_status_tool="$work/exit_status.exe"
export HOME="$work/home" WINEPREFIX="$work/prefix"
# No menu entries or file associations written into the home folder, no
# offers to download the .NET and HTML engines.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
"${player[@]}" mkdir "$HOME"
start_display 1920x1080x16  # -scale max: twice the game's 640 x 480
"${player[@]}" wineboot -i >/dev/null 2>&1
"${player[@]}" wineserver -w
# A setup program's status under Wine tells nothing: its files do.
"${player[@]}" wine "$setup" /S || true
"${player[@]}" wineserver -w

install="$WINEPREFIX/drive_c/Program Files/Vorlane"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vorlane"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorlane'

# The files: the data set as the tree delivery makes it, the launch files, the
# game and the tool (stripped), the uninstaller.
expected="$work/expected"
"$source/scripts/data-set.sh" "$linux" "$expected"
rm "$expected"/*.sh
cp "$game"/go_*.bat "$expected/"
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source/packaging/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH  # the date the setup program's builder gives the stripped programs
x86_64-w64-mingw32-strip --strip-unneeded -o "$expected/vorlane.exe" "$windows/vorlane_dx.exe"
x86_64-w64-mingw32-strip --strip-unneeded -o "$expected/vorlane_utils.exe" "$windows/vorlane_utils.exe"
[ -d "$install" ] || fail "nothing installed in $install"
diff -r --exclude=uninstall.exe "$expected" "$install" >"$work/files_diff.txt" ||
  fail "the installed files differ: $(head -n 5 "$work/files_diff.txt")"
[ -s "$install/uninstall.exe" ] || fail "no uninstaller"

# The shortcuts: what each starts, with which arguments, in which folder.
folder='C:\Program Files\Vorlane'
for expect in "Vorlane|$folder\\vorlane.exe|-scale max -fps 60 -loop" \
              "Vorlane (full screen)|$folder\\vorlane.exe|-D -fps 60 -loop" \
              "Uninstall Vorlane|$folder\\uninstall.exe|"; do
  IFS='|' read -r name target arguments <<<"$expect"
  [ -f "$menu/$name.lnk" ] || fail "no shortcut $name"
  shown=$(python3 "$here/shortcut.py" "$menu/$name.lnk")
  [ "$shown" = "$(printf 'target=%s\narguments=%s\nfolder=%s' "$target" "$arguments" "$folder")" ] ||
    fail "shortcut $name: $shown"
done
[ -z "$(find "$HOME" -name '*.desktop' -o -name '*.menu')" ] || fail "Wine wrote menu files into the home folder"

# The uninstall key, as the system's list of programs reads it.
"${player[@]}" wine reg query "$key" 2>/dev/null | tr -d '\r' >"$work/key.txt" || true
for line in "DisplayName    REG_SZ    Vorlane" \
            "UninstallString    REG_SZ    \"$folder\\uninstall.exe\"" \
            "QuietUninstallString    REG_SZ    \"$folder\\uninstall.exe\" /S" \
            "InstallLocation    REG_SZ    $folder"; do
  grep -qxF "    $line" "$work/key.txt" || fail "the uninstall key has no \"$line\": $(cat "$work/key.txt")"
done

# The game from the window shortcut, in a read-only install folder.
sdl_frame
chmod -R a-w "$install"
listing() { (cd "$install" && find . -printf '%p %s %T@\n' | sort); }
before=$(listing)
shown=$(python3 "$here/shortcut.py" "$menu/Vorlane.lnk")
target=$(sed -n 's/^target=//p' <<<"$shown")
read -ra arguments <<<"$(sed -n 's/^arguments=//p' <<<"$shown")"
run_windows "$install" game "$target" "${arguments[@]}" -T  # and the trace file
wait_window winTitle
wait_line "$work/game_out.txt" 'M_loadConfigFileInMem ok'
scale=2
use_client_area
wait_line "$work/game_out.txt" '^Window scale: 2'
# The start scene, each game pixel a 2 x 2 block (shot), as the SDL game shows
# it; polled, since a loaded machine can take a few seconds to the first frames.
point 320 100
until_frame same "$work/now.png" "$work/sdl.png" --rows 24-477 --tolerance 0 ||
  fail "not the start scene"
wait_line "$work/game_out.txt" '^Trace file: C:\\users\\[^\\]*\\AppData\\Roaming\\Vorlane\\vorlane.tra'
key F7
wait_line "$work/game_out.txt" '^Game saved in C:\\users\\[^\\]*\\AppData\\Roaming\\Vorlane\\vorlane.sav'
key F8
wait_line "$work/game_out.txt" '^Game restored from C:\\users\\[^\\]*\\AppData\\Roaming\\Vorlane\\vorlane.sav'
key Escape
ends_with_0 20
saves=("$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Vorlane/vorlane.sav)
[ -s "${saves[0]}" ] || fail "no save in the user's folder"
LC_ALL=C grep -q "Bilan m.moire fin doInit" "$(dirname "${saves[0]}")/vorlane.tra" ||
  fail "no memory report in the user's trace file"
[ "$(listing)" = "$before" ] || fail "the install folder changed"

# The uninstaller, as the system's list of programs runs it quietly. It runs
# from a copy in the temporary folder: the Wine server's end is its end.
chmod -R u+w "$install"
"${player[@]}" wine "$folder\\uninstall.exe" /S || true
"${player[@]}" wineserver -w
[ ! -e "$install" ] || fail "left in the install folder: $(cd "$install" && find . | head -n 5)"
[ ! -e "$menu" ] || fail "the Start-menu folder is left"
if "${player[@]}" wine reg query "$key" >/dev/null 2>&1; then fail "the uninstall key is left"; fi
[ -s "${saves[0]}" ] || fail "the player's save went with the game"
echo "installed, played and uninstalled: $(basename "$setup")"
