#!/usr/bin/env bash
# One engine test program of the Windows build, run whole under Wine with
# SDL's dummy drivers, in a scratch working folder, with the drive E: mapped
# to an empty scratch folder (the deliveries copy their base files from
# e:\Vorlane\) and the Linux build's folder for its data set. Fails when the
# program ends with a status other than 0.
# Usage: windows_test_program.sh PROGRAM.exe WINEPREFIX LINUX_BUILD SOURCE_DIR
set -euo pipefail
program=$1
export WINEPREFIX=$2
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/wine_lib.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
VORLANE_BINARY_DIR=$(winpath "$3") VORLANE_SOURCE_DIR=$(winpath "$4")
export VORLANE_BINARY_DIR VORLANE_SOURCE_DIR
mkdir "$work/run" "$work/e"
map_drive e "$work/e"
status=0
(cd "$work/run" && wine_run "$program") || status=$?
# The scratch folders the program made in the prefix's temporary folder.
rm -rf "$WINEPREFIX"/drive_c/users/*/Temp/vorlane_test_*
exit "$status"
