#!/bin/sh
# Starts the game full screen from the folder this script is in; the music
# tracks of its cd folder stand in for the game CD. The game runs at 60 frames
# a second unless the player's own -fps, given first, says otherwise.
cd "$(dirname "$0")" || exit 1
# French players hear the French recordings, which vorlane_fr.dat names.
case " $* " in *" -F "*) [ -f vorlane_fr.dat ] && set -- "$@" -Cvorlane_fr.dat ;; esac
SDL12COMPAT_FAKE_CDROM_PATH="$(pwd)/cd" exec ./vorlane_sdl -D "$@" -fps 60
