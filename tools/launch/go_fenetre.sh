#!/bin/sh
# Starts the game in a window from the folder this script is in, from any
# working directory: a delivery, with the game program beside the script, or
# the game folder of a build (build/game), with the program in the build
# folder above it. The music tracks of its cd folder stand in for the game CD
# and start again whenever they end (-loop). The window is as many times
# larger as fits the desktop and the game runs at 60 frames a second; the
# player's own -scale or -fps, given first, win.
cd "$(dirname "$0")" || exit 1
game=./vorlane_sdl
[ -e "$game" ] || game=../vorlane_sdl
# French players hear the French recordings, which vorlane_fr.dat names.
case " $* " in *" -F "*) [ -f vorlane_fr.dat ] && set -- "$@" -Cvorlane_fr.dat ;; esac
SDL12COMPAT_FAKE_CDROM_PATH="$(pwd)/cd" exec "$game" "$@" -scale max -fps 60 -loop
