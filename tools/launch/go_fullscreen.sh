#!/bin/sh
# Starts the game full screen from the folder this script is in, as
# go_fenetre.sh does (a delivery, or a build's game folder with the program in
# the folder above): the music tracks of its cd folder stand in for the game
# CD and start again whenever they end (-loop). The game runs at 60 frames a
# second unless the player's own -fps, given first, says otherwise.
cd "$(dirname "$0")" || exit 1
game=./vorlane_sdl
[ -e "$game" ] || game=../vorlane_sdl
# French players hear the French recordings, which vorlane_fr.dat names.
case " $* " in *" -F "*) [ -f vorlane_fr.dat ] && set -- "$@" -Cvorlane_fr.dat ;; esac
SDL12COMPAT_FAKE_CDROM_PATH="$(pwd)/cd" exec "$game" -D "$@" -fps 60 -loop
