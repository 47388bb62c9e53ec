#!/usr/bin/env bash
# Plays the DirectDraw game under Wine on a private Xvfb display, driven with
# xdotool as a player would, and looks at its frames.
# Usage: dx_game_test.sh DX_EXE SDL_GAME GAME_FOLDER CLOSE_WINDOW_TOOL WINEPREFIX SCENARIO
#   start         the window and its start scene, pixel for pixel the SDL game's
#   play          a scene change, F3's oil drop, a conversation and Escape in it
#   wait          hooks during a script's wait; closing the window ends the wait
#   inactive      no frames while another application is active
#   fullscreen    -D on a 640x480x16 display: full screen with page flips
#   mode-refused  -D on a larger display: the "SetDisplayMode failed" box
#   desktop-24    a window on a 24-bit desktop: a clear message box
set -u
dx=$1
sdl=$2
game=$3
closer=$4
export WINEPREFIX=$5
scenario=$6
frames="$(dirname "$0")/frames.py"
export WINEDEBUG=-all SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
unset SDL_VIDEODRIVER
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; for f in "$work"/*.txt; do echo "--- $f"; tail -n 5 "$f"; done; exit 1; }

# A private display of the given size and depth, e.g. 1024x768x16.
start_display() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# Starts the DirectDraw game in the game folder with the given arguments.
start_dx() {
  (cd "$game" && exec wine "$dx" "$@" >"$work/dx_out.txt" 2>"$work/dx_err.txt") &
  game_pid=$!
  pids+=($game_pid)
}

# Waits until a window of that name shows; its id goes to $window.
wait_window() {
  window=""
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  fail "no window named $1"
}

# Waits until the game has loaded its world and shows frames.
wait_game() {
  wait_window winTitle
  for _ in $(seq 300); do grep -q 'M_loadConfigFileInMem ok' "$work/dx_out.txt" && break; sleep 0.1; done
  grep -q 'M_loadConfigFileInMem ok' "$work/dx_out.txt" || fail "the world was not loaded"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  client_x=$X client_y=$Y
  [ "$WIDTH"x"$HEIGHT" = 640x480 ] || fail "client area ${WIDTH}x${HEIGHT}"
  sleep 1
}

# The pointer to (x, y) of the game's client area, then a click or not.
point() { xdotool mousemove $((client_x + $1)) $((client_y + $2)); }
click() { point "$1" "$2"; sleep 0.2; xdotool click 1; }
key() { xdotool windowfocus "$window" 2>/dev/null; xdotool key --window "$window" "$1"; }
# The client area's frame into $work/NAME.png.
shot() { import -window root -crop "640x480+$client_x+$client_y" "$work/$1.png"; }
object() { python3 "$frames" point "$game" "$1"; }

# Polls for up to the given seconds until the frames command holds on a new shot.
until_frame() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 2))); do
    shot now
    python3 "$frames" "$@" >/dev/null && return 0
    sleep 0.5
  done
  python3 "$frames" "$@"
  return 1
}

# The game has ended with status 0 within the given seconds.
ends_with_0() {
  for _ in $(seq $(($1 * 10))); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end"
  wait "$game_pid"
  local status=$?
  [ "$status" -eq 0 ] || fail "exit status $status"
}

# Processor ticks the game spends in two seconds.
busy_ticks() {
  local a b
  a=$(awk '{print $14 + $15}' "/proc/$game_pid/stat")
  sleep 2
  b=$(awk '{print $14 + $15}' "/proc/$game_pid/stat")
  echo $((b - a))
}

# The SDL game's frame on the same display, with the pointer at (x, y).
sdl_frame() {
  (cd "$game" && exec "$sdl" >"$work/sdl_out.txt" 2>&1) &
  local pid=$!
  pids+=($pid)
  for _ in $(seq 100); do grep -q '^Go$' "$work/sdl_out.txt" 2>/dev/null && break; sleep 0.1; done
  local w
  w=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$w" ] || fail "no SDL game window"
  eval "$(xdotool getwindowgeometry --shell "$w")"
  xdotool mousemove $((X + $1)) $((Y + $2))
  sleep 1
  import -window root -crop "640x480+$X+$Y" "$work/sdl.png"
  xdotool windowfocus --sync "$w" key Escape
  wait "$pid"
}

# The game's frame, with the pointer at (320, 100), is the SDL game's but for
# the timing line and the black right and bottom edges.
same_as_sdl() {
  point 320 100
  sleep 1
  shot dx
  python3 "$frames" same "$work/dx.png" "$work/sdl.png" --rows 24-477 || fail "the frames differ"
  python3 "$frames" black-edges "$work/dx.png" || fail "no black edges"
}

case $scenario in
start)
  start_display 1024x768x16
  sdl_frame 320 100
  start_dx
  wait_game
  same_as_sdl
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
  until_frame 5 differ "$work/panel.png" "$work/now.png" --rows 390-470 --least 0.01 ||
    fail "F3 put nothing in the inventory"
  point 320 100
  sleep 2
  shot hall
  click $(object O_hall_vers_bar)
  point 320 100
  until_frame 20 differ "$work/hall.png" "$work/now.png" --rows 24-370 --least 0.5 ||
    fail "the bar's door did not lead to the bar"
  sleep 1
  shot bar
  click $(object O_bar_serveur)
  point 320 100
  until_frame 20 differ "$work/bar.png" "$work/now.png" --rows 410-470 --least 0.3 ||
    fail "the barman's conversation shows no answers"
  click 120 420  # the first answer
  point 320 100
  sleep 1
  key Escape  # ends the conversation, not the game
  until_frame 10 same "$work/bar.png" "$work/now.png" --rows 410-470 --tolerance 0.02 ||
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
  # The intro runs inside the click on the title's button, in waits that
  # handle messages: F4 changes the scene from inside the wait.
  start_dx
  wait_game
  shot title
  click $(object O_titre_jouer)
  point 320 100
  until_frame 10 differ "$work/title.png" "$work/now.png" --rows 24-470 --least 0.5 ||
    fail "the intro did not start"
  key F4
  until_frame 10 same "$work/hotel.png" "$work/now.png" --rows 24-380 --tolerance 0.1 ||
    fail "F4 during the intro's wait did not reach the game"
  "$closer" "$window"
  ends_with_0 15
  ;;
inactive)
  start_display 1024x768x16
  start_dx
  wait_game
  point 320 100
  active=$(busy_ticks)
  (exec wine notepad >/dev/null 2>&1) &
  pids+=($!)
  wait_window "Untitled - Notepad"
  sleep 1
  inactive=$(busy_ticks)
  echo "processor ticks in 2 s: active $active, inactive $inactive"
  [ "$active" -ge 20 ] || fail "the active game draws no frames"
  [ "$inactive" -le 5 ] || fail "the inactive game goes on drawing"
  kill "$(pgrep -f notepad.exe | head -n 1)"
  wait_window winTitle
  click 320 100
  again=$(busy_ticks)
  echo "active again: $again"
  [ "$again" -ge 20 ] || fail "the game did not come back"
  key Escape
  ends_with_0 15
  ;;
fullscreen)
  start_display 640x480x16
  sdl_frame 320 100
  start_dx -D
  wait_game
  [ "$client_x,$client_y" = "0,0" ] || fail "full screen window at $client_x,$client_y"
  same_as_sdl
  key Escape
  ends_with_0 15
  ;;
mode-refused | desktop-24)
  if [ "$scenario" = mode-refused ]; then
    start_display 1024x768x16
    start_dx -D
  else
    start_display 1024x768x24
    start_dx
  fi
  wait_window "Init Direct Draw"
  xdotool windowfocus "$window" 2>/dev/null
  xdotool key --window "$window" Return
  ends_with_0 15
  if grep -q M_loadConfigFileInMem "$work/dx_out.txt"; then fail "the game went on"; fi
  ;;
*)
  fail "unknown scenario $scenario"
  ;;
esac
echo "ok: $scenario"
