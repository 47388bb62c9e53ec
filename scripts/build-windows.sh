#!/usr/bin/env bash
# Builds the Windows programs with mingw-w64: installs the cross compiler and
# Wine when missing, builds SDL 1.2 for Windows from Debian's own source
# package (once; later runs reuse it), then cross-builds into the folder.
# Usage: scripts/build-windows.sh [folder]   (default: build-windows)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(mkdir -p "${1:-$root/build-windows}" && cd "${1:-$root/build-windows}" && pwd)
sdl="$build/sdl"            # SDL's sources, build and installation
prefix="$sdl/prefix"
host=x86_64-w64-mingw32

packages=(cmake make dpkg-dev g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev googletest wine64 xvfb
          python3 librsvg2-bin  # these two draw the programs' icon
          nsis)                 # the setup program (scripts/package-windows.sh)
"$root/scripts/install-packages.sh" "${packages[@]}"

if [ ! -f "$prefix/lib/libSDL.a" ]; then
  echo "Building SDL 1.2 for Windows (once)"
  "$root/scripts/fetch-source.sh" libsdl1.2 "$sdl"
  src=$(find "$sdl/src" -mindepth 1 -maxdepth 1 -type d -name 'libsdl1.2-*' | head -n 1)
  mkdir -p "$sdl/obj"
  (cd "$sdl/obj" &&
   "$src/configure" --host=$host --disable-shared --enable-static --prefix="$prefix" >configure.log 2>&1 &&
   make -j"$(nproc)" >make.log 2>&1 && make install >install.log 2>&1) ||
    { echo "SDL for Windows failed to build; see $sdl/obj/*.log"; exit 1; }
fi

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
      -DVORLANE_SDL_WINDOWS_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
      -DVORLANE_BENCH=OFF "${@:2}" >/dev/null
cmake --build "$build" -j"$(nproc)"
