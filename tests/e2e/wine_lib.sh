# What the tests of the Windows programs under Wine share: Windows paths and
# drive letters, a private display, the program's window, the pointer and
# keys, frames, and the program's end. Sourced by the test scripts, which set
# WINEPREFIX and, for the games' functions, game (the game folder), sdl (the
# Linux SDL game) and frames (frames.py).
export WINEDEBUG=-all SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
unset SDL_VIDEODRIVER
work=$(mktemp -d)
pids=()
drives=()
display_pid=""
# At the end the prefix's Wine server goes with its processes (Wine's desktop
# process among them), before the display does: a desktop process left on a
# display that has gone makes the next test's program end before it shows.
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
      wineserver -k 2>/dev/null; wineserver -w 2>/dev/null
      [ -n "$display_pid" ] && kill "$display_pid" 2>/dev/null
      for d in "${drives[@]}"; do rm -f "$WINEPREFIX/dosdevices/$d:"; done
      rm -rf "$work"' EXIT

# The Windows path of a Linux path (Wine's drive Z: is the root).
winpath() { local p=${1//\//\\}; echo "Z:$p"; }
# A drive letter of the prefix for a folder; removed at the end.
map_drive() {
  ln -sfn "$2" "$WINEPREFIX/dosdevices/$1:"
  drives+=("$1")
}

fail() { echo "FAIL: $*"; for f in "$work"/*.txt; do echo "--- $f"; tail -n 5 "$f"; done; exit 1; }

# start_display SIZE: a private display, e.g. 1024x768x16, ended with the test.
. "$(dirname "${BASH_SOURCE[0]}")/display_lib.sh"

# Runs a Windows program in a folder: run_windows FOLDER NAME PROGRAM ARGS...;
# its output goes to $work/NAME_out.txt and NAME_err.txt, its process id to
# $game_pid.
run_windows() {
  local folder=$1 name=$2
  shift 2
  (cd "$folder" && exec wine "$@" >"$work/${name}_out.txt" 2>"$work/${name}_err.txt") &
  game_pid=$!
  pids+=($game_pid)
}

# Waits until a window whose name (or with --class, class) matches shows; its
# id goes to $window. A Wine program can take long to start on a loaded
# machine: up to a minute, unless the last program started has ended.
wait_window() {
  local by=--name
  [ "$1" = --class ] && { by=--class; shift; }
  window=""
  for i in $(seq 600); do
    window=$(xdotool search --onlyvisible "$by" "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$window" ] && { echo "window $1 after $((i / 10)) s"; return 0; }
    kill -0 "$game_pid" 2>/dev/null || { wait "$game_pid"; fail "no window $by $1: the program has ended with status $?"; }
    sleep 0.1
  done
  fail "no window $by $1"
}

# Waits until the file holds a line matching the pattern.
wait_line() {
  for _ in $(seq 300); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  fail "no line $2 in $1"
}

# The window's client area becomes the game's screen: 640 x 480 at
# ($client_x, $client_y).
use_client_area() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  client_x=$X client_y=$Y
  [ "$WIDTH"x"$HEIGHT" = 640x480 ] || fail "client area ${WIDTH}x${HEIGHT}"
}

# The pointer to (x, y) of the client area, then a click or not.
point() { xdotool mousemove $((client_x + $1)) $((client_y + $2)); }
click() { point "$1" "$2"; sleep 0.2; xdotool click 1; }
key() { xdotool windowfocus "$window" 2>/dev/null; xdotool key --window "$window" "$1"; }
# The client area's frame into $work/NAME.png.
shot() { import -window root -crop "640x480+$client_x+$client_y" "$work/$1.png"; }
object() { python3 "$frames" point "$game" "$1"; }

# Polls until the frames command holds on a new shot, for up to 30 s: a game
# under Wine on a loaded machine may draw a few frames a second.
until_frame() {
  for _ in $(seq 60); do
    shot now
    python3 "$frames" "$@" >/dev/null && return 0
    sleep 0.5
  done
  python3 "$frames" "$@"
  return 1
}

# The program has ended with status 0 within the given seconds.
ends_with_0() {
  for _ in $(seq $(($1 * 10))); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the program did not end"
  wait "$game_pid"
  local status=$?
  [ "$status" -eq 0 ] || fail "exit status $status"
}

# The Linux SDL game's frame on the same display into $work/sdl.png, with the
# pointer at (320, 100).
sdl_frame() {
  (cd "$game" && exec "$sdl" >"$work/sdl_out.txt" 2>&1) &
  local pid=$!
  pids+=($pid)
  for _ in $(seq 100); do grep -q '^Go$' "$work/sdl_out.txt" 2>/dev/null && break; sleep 0.1; done
  local w
  w=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$w" ] || fail "no SDL game window"
  eval "$(xdotool getwindowgeometry --shell "$w")"
  xdotool mousemove $((X + 320)) $((Y + 100))
  sleep 1
  import -window root -crop "640x480+$X+$Y" "$work/sdl.png"
  xdotool windowfocus --sync "$w" key Escape
  wait "$pid"
}

# The Windows program's frame, with the pointer at (320, 100), is the Linux
# SDL game's but for the timing line. "exact": to the bit, with black right
# and bottom edges (the DirectDraw build converts pictures as the Linux SDL
# does, then blackens the edges); otherwise each channel within one step of
# a 16-bit pixel format (SDL for Windows may show the 5-5-5 format).
same_as_sdl() {
  point 320 100
  sleep 1
  shot win
  if [ "${1:-}" = exact ]; then
    python3 "$frames" same "$work/win.png" "$work/sdl.png" --rows 24-477 || fail "the frames differ"
    python3 "$frames" black-edges "$work/win.png" || fail "no black edges"
  else
    python3 "$frames" same "$work/win.png" "$work/sdl.png" --rows 24-477 --near 8 ||
      fail "the frames differ"
  fi
}
