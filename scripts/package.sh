#!/usr/bin/env bash
# Builds the Debian package vorlane_<version>_<arch>.deb and checks it with
# lintian (an error fails) and desktop-file-validate. It holds the game and the
# tool in /usr/lib/games/vorlane, the data set in /usr/share/games/vorlane (its
# vorlane_sdl a link to the game, so its launch scripts run from there), the
# launcher /usr/games/vorlane and the tool's link /usr/games/vorlane_utils, a
# desktop entry with its icon, manual pages, the copyright and the changelog.
# Usage: scripts/package.sh            sets up build-package/ with Debian's build
#                                      flags, generates the data set there and
#                                      writes the package into it
#        scripts/package.sh BUILD OUT  packages the programs and the game folder
#                                      of the existing build BUILD, into OUT
set -euo pipefail
umask 022
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -ge 2 ]; then
  build=$(cd "$1" && pwd)
  out=$2
else
  build="$root/build-package"
  out=$build
  "$root/scripts/setup.sh" --packages
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  VORLANE_BUILD_TYPE=None "$root/scripts/setup.sh" "$build" -DVORLANE_TESTS=OFF -DVORLANE_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
  python3 "$root/data/generate.py" "$build/game"
fi
for f in vorlane_sdl vorlane_utils game/vorlane.dat; do
  [ -e "$build/$f" ] || { echo "package.sh: $build/$f is missing" >&2; exit 1; }
done

# A staging tree laid out as Debian's tools expect: debian/ and debian/vorlane/.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/debian"
ln -s "$root"/packaging/debian/{control,changelog,shlibs.local} "$work/debian/"
stage="$work/debian/vorlane"
lib="$stage/usr/lib/games/vorlane"
data="$stage/usr/share/games/vorlane"
doc="$stage/usr/share/doc/vorlane"
install -d "$stage/DEBIAN" "$lib" "$stage/usr/games" "$data" "$doc" \
  "$stage/usr/share/applications" "$stage/usr/share/man/man6"

install -m 755 "$build/vorlane_sdl" "$build/vorlane_utils" "$lib/"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$lib"/*
ln -s ../lib/games/vorlane/vorlane_utils "$stage/usr/games/vorlane_utils"
install -m 755 "$root/packaging/vorlane" "$stage/usr/games/vorlane"

# The data set as the tool's tree delivery makes it, with a link to the
# installed game where the delivery's copy of the game was.
"$root/scripts/data-set.sh" "$build" "$data"
ln -s ../../../lib/games/vorlane/vorlane_sdl "$data/vorlane_sdl"
find "$data" -type d -exec chmod 755 {} +
find "$data" -type f -exec chmod 644 {} +
chmod 755 "$data"/*.sh

install -m 644 "$root/packaging/vorlane.desktop" "$stage/usr/share/applications/"
python3 "$root/data/icon.py" "$stage/usr/share/icons/hicolor"
install -m 644 "$root"/packaging/vorlane{,_utils}.6 "$stage/usr/share/man/man6/"
gzip -9n "$stage"/usr/share/man/man6/*
install -m 644 "$root/packaging/debian/copyright" "$doc/"
gzip -9n -c "$root/packaging/debian/changelog" >"$doc/changelog.gz"

# The control file: version from the changelog, dependencies from the libraries
# the programs link, the installed size from the tree.
(cd "$work" && dpkg-shlibdeps debian/vorlane/usr/lib/games/vorlane/vorlane_{sdl,utils} &&
  dpkg-gencontrol -pvorlane -Pdebian/vorlane)
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum >DEBIAN/md5sums)
chmod 644 "$stage/DEBIAN/md5sums"

version=$(dpkg-parsechangelog -l "$root/packaging/debian/changelog" -SVersion)
deb="$out/vorlane_${version}_$(dpkg-architecture -qDEB_HOST_ARCH).deb"
mkdir -p "$out"
dpkg-deb --root-owner-group --build "$stage" "$deb" >/dev/null

desktop-file-validate "$stage/usr/share/applications/vorlane.desktop"
lintian --fail-on error "$deb"
echo "$deb"
