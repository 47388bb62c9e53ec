#!/usr/bin/env bash
# Plays the DirectDraw game under Wine on a private Xvfb display, driven with
# xdotool as a player would, and looks at its frames.
# Usage: dx_game_test.sh DX_EXE SDL_GAME GAME_FOLDER CLOSE_WINDOW_TOOL WINEPREFIX SCENARIO
#   start         the window, its icon and its start scene, pixel for pixel the SDL game's
#   play          a scene change, F3's oil drop, a conversation (its answers' texts,
#                 an answer that leads on to others) and Escape in it
#   wait          hooks during a script's wait; closing the window ends the wait
#   answers       a double click on an answer chooses it once
#   hurry         Space during the intro ends its waits: its last page comes at once
#   close         closing the window during a walk, and during a conversation
#   inactive      no frames while another application is active or the window
#                 is minimised; an uncovered window shows its last frame
#   no-config     a configuration file that cannot be read: a message box, then
#                 the game goes on
#   fullscreen    -D on a 640x480x16 display: full screen with page flips
#   mode-refused  -D on a larger display: the "SetDisplayMode failed" box
#   desktop-24    a window on a 24-bit desktop: the SDL game's start frame but
#                 for 16-bit rounding; hover, walk, panel and a conversation
#   scale         the window shortcut's line (-scale max -fps 60 -loop) on a
#                 1920x1080 desktop: a 1280x960 client area in the middle of
#                 the screen showing the SDL game's start frame in 2x2 blocks;
#                 the pointer and a click at scaled positions
#   scale-fit     -scale 3 on a 1024x768 desktop: the fitting scale 1.4 instead
set -euo pipefail
dx=$1
sdl=$2
game=$3
closer=$4
export WINEPREFIX=$5
scenario=$6
frames="$(dirname "$0")/frames.py"
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/wine_lib.sh"

# Starts the DirectDraw game in the game folder with the given arguments.
start_dx() { run_windows "$game" dx "$dx" "$@"; }

# Waits until the game has loaded its world and shows frames.
wait_game() {
  wait_window winTitle
  wait_line "$work/dx_out.txt" 'M_loadConfigFileInMem ok'
  use_client_area
  sleep 1
}

# The client area's middle is within 20 pixels of the screen's (SIZE, e.g.
# 1920x1080): the window opened in the middle.
centred() {
  local w=${1%x*} h=${1#*x}
  local dx=$((client_x + WIDTH / 2 - w / 2)) dy=$((client_y + HEIGHT / 2 - h / 2))
  if [ "${dx#-}" -gt 20 ] || [ "${dy#-}" -gt 20 ]; then
    fail "client area at $client_x,$client_y is not in the middle of the $1 screen"
  fi
}

# Processor ticks the game spends in two seconds (its own process, not the
# one that waits for it).
busy_ticks() {
  local pid a b
  pid=$(pgrep -n vorlane_dx) || fail "no process vorlane_dx"
  a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 2
  b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  echo $((b - a))
}

# From the hall (F5), through its door to the bar.
to_the_bar() {
  point 320 100
  sleep 2
  shot hall
  click_object O_hall_vers_bar
  point 320 100
  until_frame differ "$work/hall.png" "$work/now.png" --rows 24-370 --least 0.5 ||
    fail "the bar's door did not lead to the bar"
  sleep 1
}

# The game from its title into the intro, which runs inside the click on the
# title's button, in waits that handle messages.
start_intro() {
  start_dx
  wait_game
  shot title
  click_object O_titre_jouer
  point 320 100
  until_frame differ "$work/title.png" "$work/now.png" --rows 24-470 --least 0.5 ||
    fail "the intro did not start"
}

# The barman's conversation: his answer on the panel.
barman_answer_shown() {
  click_object O_bar_serveur
  point 320 100
  until_frame text "$work/now.png" "$game" O_paneau_select_1 RT_D_barman_1_1 ||
    fail "the barman's conversation does not show its answer"
}

# The conversation's panel shows these answers' texts, the first one to the
# third one (the panel's first row polled for until it shows).
answers_shown() {
  until_frame text "$work/now.png" "$game" O_paneau_select_1 "$1" || fail "no answer $1 on the panel"
  local k=1 t
  for t in "$@"; do
    python3 "$frames" text "$work/now.png" "$game" "O_paneau_select_$k" "$t" ||
      fail "no answer $t on the panel"
    k=$((k + 1))
  done
}

case $scenario in
start)
  start_display 1024x768x16
  sdl_frame
  start_dx
  wait_game
  same_as_sdl exact
  has_game_icon "$(dirname "$dx")/vorlane.ico"
  key Escape
  ends_with_0 15
  ;;
play)
  start_display 1024x768x16
  start_dx
  wait_game
  key F5  # to the hall
  point 320 475
  sleep 2
  shot panel
  key F3
  until_frame differ "$work/panel.png" "$work/now.png" --rows 390-470 --least 0.01 ||
    fail "F3 put nothing in the inventory"
  to_the_bar
  # The peon's conversation in front of the hotel: three answers, and the
  # third leads on to two others.
  key F4
  point 320 100
  sleep 2
  shot hotel
  click_object O_peone_creuse
  point 320 100
  answers_shown RT_D_peone_1_1 RT_D_peone_1_2 RT_D_peone_1_3
  click_object O_paneau_select_3
  point 320 100
  answers_shown RT_D_peone_4_1 RT_D_peone_4_2
  key Escape  # ends the conversation, not the game
  until_frame same "$work/hotel.png" "$work/now.png" --rows 410-470 --tolerance 0.02 ||
    fail "Escape did not end the conversation"
  kill -0 "$game_pid" 2>/dev/null || fail "Escape in a conversation ended the game"
  key Escape
  ends_with_0 15
  ;;
wait)
  start_display 1024x768x16
  # The hotel as F4 shows it, for reference.
  start_dx
  wait_game
  key F4
  point 320 100
  sleep 2
  shot hotel
  key Escape
  ends_with_0 15
  # F4 changes the scene from inside the intro's wait.
  start_intro
  key F4
  until_frame same "$work/hotel.png" "$work/now.png" --rows 24-380 --tolerance 0.1 ||
    fail "F4 during the intro's wait did not reach the game"
  "$closer" "$window"
  ends_with_0 15
  ;;
answers)
  start_display 1024x768x16
  start_dx
  wait_game
  key F4  # to the hotel
  point 320 100
  sleep 2
  click_object O_texan
  point 320 100
  answers_shown RT_D_texan_1_1 RT_D_texan_1_2 RT_D_texan_1_3
  # The second click comes while the hero and the texan speak: the message is
  # dispatched inside their waits and must choose none of the answers.
  point_object O_paneau_select_1
  sleep 0.2
  xdotool click --repeat 2 --delay 150 1
  point 320 100
  answers_shown RT_D_texan_2_1 RT_D_texan_2_2 RT_D_texan_2_3
  # A chosen second answer would lead on to other answers within 4 s.
  sleep 6
  answers_shown RT_D_texan_2_1 RT_D_texan_2_2 RT_D_texan_2_3
  key Escape  # ends the conversation
  sleep 1
  key Escape
  ends_with_0 15
  ;;
hurry)
  start_display 1024x768x16
  start_intro
  key space
  # Its last page, 75 s into the intro when nobody hurries it.
  until_frame text "$work/now.png" "$game" O_Demo_Texte RT_TexteIntro_10 ||
    fail "Space did not hurry the intro to its last page"
  key Escape
  ends_with_0 15
  ;;
close)
  start_display 1024x768x16
  # During a walk: the bar's door in the hall is an exit the character walks to.
  start_dx
  wait_game
  key F5
  point 320 100
  sleep 2
  click_object O_hall_vers_bar
  sleep 0.5
  "$closer" "$window"
  ends_with_0 15
  # During a conversation, its answer on the panel.
  start_dx
  wait_game
  key F5
  to_the_bar
  barman_answer_shown
  "$closer" "$window"
  ends_with_0 15
  ;;
inactive)
  start_display 1024x768x16
  start_dx
  wait_game
  point 320 100
  shot active
  active=$(busy_ticks)
  [ "$active" -ge 20 ] || fail "the active game draws no frames ($active ticks in 2 s)"
  (exec wine notepad >/dev/null 2>&1) &
  notepad_pid=$!
  pids+=("$notepad_pid")
  game_window=$window
  wait_window "Untitled - Notepad"
  notepad=$window
  window=$game_window
  # Drawing keeps a processor busy; an inactive game only answers messages,
  # a few ticks at most (Wine's own work when the focus moves). On a loaded
  # machine the focus change can lag: a second look.
  for _ in 1 2; do
    sleep 1
    inactive=$(busy_ticks)
    echo "processor ticks in 2 s: active $active, inactive $inactive"
    [ $((inactive * 10)) -le "$active" ] && break
  done
  [ $((inactive * 10)) -le "$active" ] || fail "the inactive game goes on drawing"
  # Uncovered, the inactive window shows its last frame: the same frame after
  # the other window has passed over it, and the game's, not an empty one.
  xdotool windowmove "$notepad" 900 700
  sleep 1
  shot uncovered
  xdotool windowmove "$notepad" "$client_x" "$client_y"
  sleep 1
  xdotool windowmove "$notepad" 900 700
  sleep 1
  shot again
  python3 "$frames" same "$work/uncovered.png" "$work/again.png" --rows 0-477 --tolerance 0 ||
    fail "the uncovered window does not show its last frame"
  python3 "$frames" same "$work/active.png" "$work/again.png" --rows 24-477 --tolerance 0.05 ||
    fail "the inactive window does not show the game"
  "$closer" "$notepad"
  wait_until 15 gone "$notepad_pid" || fail "notepad did not close"
  wait_window winTitle
  click 320 100
  again=$(busy_ticks)
  echo "active again: $again"
  [ "$again" -ge 20 ] || fail "the game did not come back"
  # Minimised, the game composes nothing; shown again, it draws.
  show_window=$(winpath "$(dirname "$dx")/tests/show_window.exe")
  wine_run "$show_window" winTitle minimise || fail "show_window could not minimise the game"
  sleep 1
  minimised=$(busy_ticks)
  echo "minimised: $minimised"
  [ $((minimised * 10)) -le "$active" ] || fail "the minimised game goes on drawing"
  wine_run "$show_window" winTitle restore || fail "show_window could not restore the game"
  wait_window winTitle
  sleep 1
  click 320 100
  restored=$(busy_ticks)
  echo "restored: $restored"
  [ "$restored" -ge 20 ] || fail "the restored game draws no frames"
  key Escape
  ends_with_0 15
  ;;
no-config)
  start_display 1024x768x16
  start_dx -Cmissing.dat
  wait_window Vorlane
  wait_line "$work/dx_out.txt" "Cannot read the configuration file missing.dat"
  key Return
  wait_window winTitle
  sleep 1
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended after the message"
  key Escape
  ends_with_0 15
  ;;
fullscreen)
  start_display 640x480x16
  sdl_frame
  start_dx -D
  wait_game
  [ "$client_x,$client_y" = "0,0" ] || fail "full screen window at $client_x,$client_y"
  same_as_sdl exact
  key Escape
  ends_with_0 15
  ;;
mode-refused)
  start_display 1024x768x16
  start_dx -D
  wait_window "Init Direct Draw"
  key Return
  ends_with_0 15
  if grep -q M_loadConfigFileInMem "$work/dx_out.txt"; then fail "the game went on"; fi
  ;;
desktop-24)
  # Wine shows a 24-bit X display as a 32-bit desktop.
  start_display 1024x768x24
  sdl_frame
  start_dx
  wait_game
  same_as_sdl rounded
  key F5  # to the hall
  point 320 100
  sleep 2
  shot hall
  # The toilets' label shows above their door for a second.
  point_object O_hall_vers_wc
  sleep 0.4
  shot hover
  python3 "$frames" differ "$work/hall.png" "$work/hover.png" --rows 186-206 --least 0.05 ||
    fail "no label over the toilets' door"
  click 150 420  # the floor, left of the lift
  point 320 100
  until_frame differ "$work/hall.png" "$work/now.png" --rows 210-390 --least 0.05 ||
    fail "the character did not walk"
  cp "$work/now.png" "$work/walked.png"
  point 320 475
  until_frame differ "$work/walked.png" "$work/now.png" --rows 390-470 --least 0.3 ||
    fail "the panel did not slide up"
  point 320 100
  to_the_bar
  barman_answer_shown
  key Escape  # ends the conversation
  sleep 1
  key Escape
  ends_with_0 15
  ;;
scale)
  start_display 1920x1080x16
  sdl_frame
  start_dx -scale max -fps 60 -loop
  scale=2
  wait_game
  centred 1920x1080
  # The pointer at the game's (320, 100), scaled: the game draws its cursor
  # there, where the SDL game's is.
  same_as_sdl exact
  # Clicks at scaled positions: on the hall's floor (where the release's own
  # point decides), the hero walks; on the bar's door, it leads there.
  key F5
  point 320 100
  sleep 2
  shot hall
  click 150 420
  point 320 100
  until_frame differ "$work/hall.png" "$work/now.png" --rows 210-390 --least 0.05 ||
    fail "the character did not walk"
  to_the_bar
  key Escape
  ends_with_0 15
  tr -d '\r' <"$work/dx_out.txt" | grep -qx 'Window scale: 2' || fail "no scale 2 said"
  ;;
scale-fit)
  start_display 1024x768x16
  start_dx -scale 3
  client_size=896x672
  wait_game
  centred 1024x768
  key Escape
  ends_with_0 15
  grep -q 'scale 1.4 is used' "$work/dx_out.txt" || fail "the fitting scale was not said"
  ;;
*)
  fail "unknown scenario $scenario"
  ;;
esac
echo "ok: $scenario"
