#!/usr/bin/env bash
# The SDL game and the tool built for Windows, run under Wine on a private
# Xvfb display, against what their Linux builds do.
# Usage: windows_programs_test.sh WINDOWS_BUILD LINUX_BUILD GAME_FOLDER WINEPREFIX SCENARIO
#   sdl       vorlane_sdl.exe: start-up lines in stdout.txt, the start scene, its icon, Escape
#   utils     vorlane_utils.exe: -H, -GH and -GR as on Linux, -GX into real folders
#   delivery  a compact delivery made on Windows from the game folder, with its
#             music tracks, starts
#   trace     -T writes the memory reports to \vorlane.tra at the drive's root
set -euo pipefail
windows=$1
linux=$2
game=$3
export WINEPREFIX=$4
scenario=$5
sdl="$linux/vorlane_sdl"
frames="$(dirname "$0")/frames.py"
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/wine_lib.sh"

# The SDL game's window under Wine, once its output says it runs.
wait_sdl_game() {
  wait_line "$1" '^Go'
  wait_window --class "$2"
  use_client_area
}

case $scenario in
sdl)
  start_display 1024x768x16
  sdl_frame
  mkdir "$work/bin"
  cp "$windows/vorlane_sdl.exe" "$work/bin/"
  run_windows "$game" winsdl "$work/bin/vorlane_sdl.exe"
  wait_sdl_game "$work/bin/stdout.txt" vorlane_sdl.exe
  same_as_sdl near
  has_game_icon "$windows/vorlane.ico"
  key Escape
  ends_with_0 15
  out=$(tr -d '\r' <"$work/bin/stdout.txt")
  [ "$(sed -n '1p;2p;4p;5p;6p' <<<"$out")" = $'Init SDL\nDriver Video : [windib]\nInit Param\nSet SDL video Mode\nInit fond' ] ||
    fail "start-up lines: $out"
  [ "$(tail -n 1 <<<"$out")" = Termine ] || fail "last line: $(tail -n 1 <<<"$out")"
  if grep -q 'Init SDL' "$work/winsdl_out.txt"; then fail "the output went to the console"; fi
  ;;
utils)
  mkdir -p "$work/lin" "$work/win" "$work/x"
  (cd "$game" && "$linux/vorlane_utils" -H) >"$work/lin/usage.txt"
  (cd "$game" && wine_run "$windows/vorlane_utils.exe" -H) >"$work/win/usage.txt"
  diff <(sed 's/^Usage : [^ ]*/Usage : PROGRAM/' "$work/lin/usage.txt") \
       <(tr -d '\r' <"$work/win/usage.txt" | sed 's/^Usage : [^ ]*/Usage : PROGRAM/') ||
    fail "the usage texts differ"
  # The header names its path: the same relative one on both.
  (cd "$work/lin" && "$linux/vorlane_utils" "-C$game/vorlane.dat" -GHvorl_res.h) >/dev/null
  (cd "$work/win" && wine_run "$windows/vorlane_utils.exe" "-C$(winpath "$game/vorlane.dat")" \
    -GHvorl_res.h) >/dev/null
  (cd "$game" && "$linux/vorlane_utils" "-GR$work/lin/vorlane.cre") >"$work/lin_out.txt" 2>&1
  (cd "$game" && wine_run "$windows/vorlane_utils.exe" "-GR$(winpath "$work/win/vorlane.cre")") \
    >"$work/win_out.txt" 2>&1
  cmp "$work/lin/vorl_res.h" "$work/win/vorl_res.h" || fail "the headers differ"
  cmp "$work/lin/vorlane.cre" "$work/win/vorlane.cre" || fail "the archives differ"
  (cd "$work/x" && wine_run "$windows/vorlane_utils.exe" "-C$(winpath "$game/vorlane.dat")" \
    "-GX$(winpath "$work/win/vorlane.cre")") >"$work/x_out.txt" 2>&1
  picture=$(python3 "$frames" picture "$game" O_bar_serveur)
  cmp "$game/${picture//\\//}" "$work/x/${picture//\\//}" || fail "$picture was not extracted"
  cmp "$game/vorlane.dat" "$work/x/vorlane.dat" || fail "vorlane.dat was not extracted"
  [ -z "$(find "$work/x" -name '*\\*')" ] || fail "names with backslashes: $(find "$work/x" -name '*\\*' | head -n 3)"
  ;;
delivery)
  start_display 1024x768x16
  sdl_frame
  # The game folder as the deliveries' fixed source e:\Vorlane\, with the
  # SDL game as its program.
  mkdir -p "$work/e/Vorlane" "$work/out"
  for f in "$game"/*; do ln -s "$f" "$work/e/Vorlane/"; done
  cp "$windows/vorlane_sdl.exe" "$work/e/Vorlane/vorlane.exe"
  map_drive e "$work/e"
  run_windows "$work/e/Vorlane" utils "$windows/vorlane_utils.exe" "-GR$(winpath "$work/out/vorlane.cre")"
  ends_with_0 60
  for f in vorlane.exe vorlane.dat go_fenetre.bat go_fullscreen.bat vorlane.cre \
           cd/track01.mp3 cd/track02.mp3; do
    [ -f "$work/out/$f" ] || fail "the delivery has no $f"
  done
  run_windows "$work/out" launch cmd /c go_fenetre.bat
  wait_sdl_game "$work/out/stdout.txt" vorlane.exe
  same_as_sdl near
  has_game_icon "$windows/vorlane.ico"
  key Escape
  ends_with_0 15
  if grep -q 'Pb chargement' "$work/out/stderr.txt"; then fail "pictures missing from the delivery"; fi
  ;;
trace)
  start_display 1024x768x16
  # The game runs from T:\game, so the trace file goes to T:\vorlane.tra.
  mkdir -p "$work/t"
  ln -s "$game" "$work/t/game"
  map_drive t "$work/t"
  mkdir "$work/bin"
  cp "$windows/vorlane_sdl.exe" "$work/bin/"
  run_windows "$work" trace cmd /c "cd /d T:\\game && $(winpath "$work/bin/vorlane_sdl.exe") -T"
  wait_sdl_game "$work/bin/stdout.txt" vorlane_sdl.exe
  key Escape
  ends_with_0 15
  [ -f "$work/t/vorlane.tra" ] || fail "no trace file T:\\vorlane.tra"
  report=$(tr -d '\r' <"$work/t/vorlane.tra" | iconv -f latin1 -t utf-8)
  echo "$report"
  [ "$(grep -c '^----> Bilan mémoire ' <<<"$report")" -eq 2 ] || fail "not two memory reports"
  grep -q '^----> Bilan mémoire debut DoInit ---$' <<<"$report" || fail "no report at the start of DoInit"
  grep -Eq '^MemoryLoad=[0-9]+%$' <<<"$report" || fail "no memory load"
  grep -Eq '^FreePhys      =[0-9]+ / [1-9][0-9]* Mo$' <<<"$report" || fail "no physical memory figures"
  ;;
*)
  fail "unknown scenario $scenario"
  ;;
esac
echo "ok: $scenario"
