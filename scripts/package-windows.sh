#!/usr/bin/env bash
# Builds the Windows setup program vorlane-setup-<version>-x64.exe with NSIS.
# It installs into Program Files the DirectDraw game as vorlane.exe, the tool,
# the data set as the tool's tree delivery makes it (with the music tracks and
# the .bat launch files), Start-menu shortcuts (the game in a window, in full
# screen, the uninstaller) and an uninstaller registered with the system.
# Usage: scripts/package-windows.sh         builds the Windows programs into
#                                           build-windows/ and the tool with the
#                                           data set into build/, and writes the
#                                           setup program into build-windows/
#        scripts/package-windows.sh WINDOWS_BUILD LINUX_BUILD OUT
#                                           packages those existing builds into OUT
set -euo pipefail
umask 022
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ge 3 ]; then
  windows=$(cd "$1" && pwd)
  linux=$(cd "$2" && pwd)
  out=$3
else
  windows="$root/build-windows"
  linux="$root/build"
  out=$windows
  "$root/scripts/build-windows.sh" "$windows"
  VORLANE_BUILD_TARGETS=vorlane_utils "$root/scripts/setup.sh" "$linux"
  python3 "$root/data/generate.py" "$linux/game"
fi
"$root/scripts/install-packages.sh" nsis binutils-mingw-w64-x86-64 dpkg-dev
for f in "$windows/vorlane_dx.exe" "$windows/vorlane_utils.exe" "$windows/vorlane.ico" \
         "$linux/vorlane_utils" "$linux/game/vorlane.dat" "$linux/game/go_fenetre.bat"; do
  [ -e "$f" ] || { echo "package-windows.sh: $f is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage="$work/Vorlane"
"$root/scripts/data-set.sh" "$linux" "$stage"
rm "$stage"/*.sh
cp "$linux"/game/go_*.bat "$stage/"
# The programs stripped with the changelog's date in their headers, so that
# the same build gives the same files.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$root/packaging/debian/changelog" -STimestamp)
export SOURCE_DATE_EPOCH
cp "$windows/vorlane_dx.exe" "$stage/vorlane.exe"
cp "$windows/vorlane_utils.exe" "$stage/"
x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe

# The uninstaller's list: every file installed, then every folder, deepest
# first. Names are plain, so none needs quoting for NSIS.
if (cd "$stage" && find . -mindepth 1 | grep -q '[^A-Za-z0-9_./ -]'); then
  echo "package-windows.sh: a data file's name has a character NSIS would read" >&2
  exit 1
fi
# shellcheck disable=SC2016  # $INSTDIR is NSIS's
{
  (cd "$stage" && find . -type f | sort | sed 's|^\./||; s|/|\\|g; s|.*|Delete "$INSTDIR\\&"|')
  (cd "$stage" && find . -mindepth 1 -type d | sort -r | sed 's|^\./||; s|/|\\|g; s|.*|RMDir "$INSTDIR\\&"|')
} >"$work/files.nsh"

version=$(dpkg-parsechangelog -l "$root/packaging/debian/changelog" -SVersion)
mkdir -p "$out"
setup="$(cd "$out" && pwd)/vorlane-setup-$version-x64.exe"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DFILES="$work/files.nsh" \
  -DSIZE_KB="$(du -sk "$stage" | cut -f1)" -DICON="$windows/vorlane.ico" -DOUTFILE="$setup" \
  "$root/packaging/windows/vorlane.nsi"
echo "$setup"
