#!/usr/bin/env bash
# Builds the game for a web browser with emscripten into a folder that a
# static web server serves: installs emscripten when missing, builds SDL 2
# from Debian's own source package (once; later runs reuse it), builds the
# engine, the game and front_web/, then lays out the page, the program, the
# data set and the music tracks in FOLDER/site.
# Usage: scripts/build-web.sh [folder [game folder [cmake option...]]]
#   (default: build-web, and the data set generated into FOLDER/game)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "${1:-$root/build-web}" && cd "${1:-$root/build-web}" && pwd)
sdl="$build/sdl2"
jobs=$(( $(nproc) < 2 ? $(nproc) : 2 ))

# Chromium and node's package manager for the tests that play the page.
"$root/scripts/install-packages.sh" emscripten cmake make dpkg-dev python3 chromium
command -v npm >/dev/null || "$root/scripts/install-packages.sh" npm
# Debian's emscripten: its linker loads acorn from Debian's node modules.
export NODE_PATH=/usr/share/nodejs

# SDL 2's sources compiled directly against their own emscripten configuration
# (its configure script takes far longer under emcc): the subsystems the game
# uses and what they need, with the emscripten drivers.
if [ ! -f "$sdl/libSDL2.a" ]; then
  echo "Building SDL 2 for the browser (once)"
  "$root/scripts/fetch-source.sh" libsdl2 "$sdl"
  src=$(find "$sdl/src" -mindepth 1 -maxdepth 1 -type d -name 'libsdl2-*' | head -n 1)
  rm -rf "$sdl/include" "$sdl/obj" && mkdir -p "$sdl/include/SDL2" "$sdl/obj"
  cp "$src"/include/*.h "$sdl/include/SDL2/"
  folders=(. atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
           filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten loadso/dlopen
           locale locale/emscripten misc misc/emscripten power power/emscripten render
           render/software render/opengles2 sensor sensor/dummy stdlib thread thread/generic
           timer timer/unix video video/yuv2rgb video/emscripten)
  # Each object is named after its source's path; the inner shell expands it.
  # shellcheck disable=SC2016
  for f in "${folders[@]}"; do ls "$src/src/$f"/*.c; done |
    xargs -P "$jobs" -I{} sh -c 'r=${2#"$1"/src/}; o=$(echo "${r#./}" | tr / _); emcc -O2 -I"$1/include" -c "$2" -o "$3/${o%.c}.o"' \
      _ "$src" {} "$sdl/obj" 2>"$sdl/build.log" || { echo "SDL 2 failed to build; see $sdl/build.log"; exit 1; }
  emar rcs "$sdl/libSDL2.a" "$sdl"/obj/*.o
fi

# The engine, the game and the browser's front end.
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVORLANE_SDL2_WEB_PREFIX="$sdl" \
        -DCMAKE_CXX_FLAGS_RELEASE=-O2 -DVORLANE_WERROR=ON -DVORLANE_TESTS=OFF -DVORLANE_BENCH=OFF "${@:3}" >/dev/null
cmake --build "$build" -j"$jobs"

# The site: the page, the program, the data set as one package (its music
# tracks left out: the page streams them from cd/), and the tracks.
game=${2:-}
if [ -z "$game" ]; then
  game="$build/game"
  "$root/scripts/setup.sh" --packages  # what the data set is made with
  python3 "$root/data/generate.py" "$game"
fi
site="$build/site"
rm -rf "$site" && mkdir -p "$site/cd"
cp "$build/front_web/vorlane.js" "$build/front_web/vorlane.wasm" "$root/front_web/page/page.js" "$site/"
cp "$game"/cd/track*.mp3 "$site/cd/"
tracks=$(find "$site/cd" -name 'track*.mp3' | wc -l)
sed "s/@CD_TRACKS@/$tracks/" "$root/front_web/page/index.html" >"$site/index.html"
python3 /usr/share/emscripten/tools/file_packager.py "$site/game.data" --preload "$game@/game" \
        --exclude "$game/cd" "*.sh" "*.bat" "*/.*" --js-output="$site/game-data.js" 2>&1 |
  { grep -v 'FORCE_FILESYSTEM' || true; }  # the program is linked with it
echo "Web build in $site ($(du -sh "$site" | cut -f1)); serve it with:"
echo "  python3 -m http.server -d $site -b 127.0.0.1 8000"
