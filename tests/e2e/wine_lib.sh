# shellcheck shell=bash
# What the tests of the Windows programs under Wine share: Windows paths and
# drive letters, a private display, the program's window, the pointer and
# keys, frames, and the program's end. Sourced by the test scripts, which set
# WINEPREFIX and, for the games' functions, game (the game folder), sdl (the
# Linux SDL game) and frames (frames.py). Works under set -euo pipefail.
export WINEDEBUG=-all SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
unset SDL_VIDEODRIVER
work=$(mktemp -d)
pids=()
# The command that runs Wine as the player: empty, or setpriv for a test that
# plays as another user (installer_test.sh). Wine's own prefix is the player's.
player=()
drives=()
# At the end the prefix's Wine server goes with its processes (Wine's desktop
# process among them), before the display does: a desktop process left on a
# display that has gone makes the next test's program end before it shows.
# Processes that have ended already, or a Wine server that is not running,
# are no failure here.
cleanup() {
  local p d
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  "${player[@]}" wineserver -k 2>/dev/null || true
  "${player[@]}" wineserver -w 2>/dev/null || true
  stop_display
  for d in "${drives[@]}"; do rm -f "$WINEPREFIX/dosdevices/$d:"; done
  rm -rf "$work"
}
trap cleanup EXIT

# The Windows path of a Linux path (Wine's drive Z: is the root).
winpath() { local p=${1//\//\\}; echo "Z:$p"; }
# A drive letter of the prefix for a folder; removed at the end.
map_drive() {
  ln -sfn "$2" "$WINEPREFIX/dosdevices/$1:"
  drives+=("$1")
}

fail() {
  echo "FAIL: $*"
  for f in "$work"/*.txt; do [ -f "$f" ] && { echo "--- $f"; tail -n 5 "$f"; }; done
  exit 1
}

# start_display SIZE: a private display, e.g. 1024x768x16, ended with the test;
# wait_until and gone.
# shellcheck source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/display_lib.sh"

# Windows programs run through exit_status.exe (tests/e2e/exit_status.cpp),
# which writes the status that Windows gives them to a file: on a loaded
# machine Wine's server can kill a process that has exited with 0 before it
# has left, and Linux then sees a SIGKILL.
exit_status_tool=${VORLANE_EXIT_STATUS:?the tests under Wine need VORLANE_EXIT_STATUS}
# The Windows name of a program given by its Linux path, or by a name that
# Windows finds (cmd).
windows_program() { if [[ $1 == /* ]]; then winpath "$1"; else echo "$1"; fi; }
# The status written to FILE, or "none" when the program's end was not seen.
status_in() { if [ -s "$1" ]; then tr -d '\r\n' <"$1"; else echo none; fi; }

# Runs a Windows program to its end: wine_run PROGRAM ARGS...; returns its
# status (255 for one that is not 0 modulo 256, or unknown).
wine_run() {
  local file status
  file=$(mktemp -u -p "$work" status.XXXXXX)  # made by the program, whoever the player is
  "${player[@]}" wine "$exit_status_tool" "$(winpath "$file")" "$(windows_program "$1")" "${@:2}" || true
  status=$(status_in "$file")
  [ "$status" = 0 ] && return 0
  [ "$status" != none ] && [ $((status % 256)) -ne 0 ] && return $((status % 256))
  return 255
}

# Runs a Windows program in a folder: run_windows FOLDER NAME PROGRAM ARGS...;
# its output goes to $work/NAME_out.txt and NAME_err.txt, the process that
# waits for it to $game_pid, its status at the end to the file $game_status.
run_windows() {
  local folder=$1 name=$2 program
  program=$(windows_program "$3")
  shift 3
  game_status=$work/${name}_status
  rm -f "$game_status"
  (cd "$folder" && exec "${player[@]}" wine "$exit_status_tool" "$(winpath "$game_status")" "$program" "$@" \
    >"$work/${name}_out.txt" 2>"$work/${name}_err.txt") &
  game_pid=$!
  pids+=("$game_pid")
}

# Waits until a window whose name (or with --class, class) matches shows; its
# id goes to $window. A Wine program can take long to start on a loaded
# machine: up to a minute, unless the last program started has ended.
wait_window() {
  local by=--name start=$SECONDS
  if [ "$1" = --class ]; then
    by=--class
    shift
  fi
  window=""
  wait_until 60 window_shows "$by" "$1" || fail "no window $by $1 within 60 s"
  echo "window $1 after $((SECONDS - start)) s"
}
# A poll of wait_window: the window's id into $window, or a failure once the
# program has ended.
window_shows() {
  window=$(xdotool search --onlyvisible "$1" "^$2\$" 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && return 0
  if gone "$game_pid"; then
    fail "no window $1 $2: the program has ended with status $(status_in "$game_status")"
  fi
  return 1
}

# Waits up to 30 s until the file holds a line matching the pattern.
wait_line() {
  wait_until 30 grep -qs "$2" "$1" || fail "no line $2 in $1 within 30 s"
}

# How many times larger the window shows the game (-scale, a whole number):
# point, click and shot then take the game's coordinates and frames.
scale=1
# The client area's size, when set; otherwise 640 x 480 times $scale.
client_size=""

# The window's client area becomes the game's screen, at ($client_x,
# $client_y); it must have its size.
use_client_area() {
  local geometry size=${client_size:-$((640 * scale))x$((480 * scale))}
  geometry=$(xdotool getwindowgeometry --shell "$window") || fail "no geometry of the window $window"
  eval "$geometry"
  client_x=$X client_y=$Y
  [ "$WIDTH"x"$HEIGHT" = "$size" ] || fail "client area ${WIDTH}x${HEIGHT}, not $size"
}

# The pointer to the game's point (x, y) in the client area, then a click or not.
point() { xdotool mousemove $((client_x + $1 * scale)) $((client_y + $2 * scale)); }
click() { point "$1" "$2"; sleep 0.2; xdotool click 1; }
# Focusing can fail (a window not viewable yet); the key goes to the window
# all the same.
key() { xdotool windowfocus "$window" 2>/dev/null || true; xdotool key --window "$window" "$1"; }
# The game's frame in the client area into $work/NAME.png; a scaled window's
# picture into $work/NAME_shown.png, each game pixel one block of it (else
# it fails).
shot() {
  if [ "$scale" = 1 ]; then
    import -window root -crop "640x480+$client_x+$client_y" "$work/$1.png"
    return
  fi
  import -window root -crop "$((640 * scale))x$((480 * scale))+$client_x+$client_y" \
    "$work/$1_shown.png"
  python3 "${frames:?}" unscale "$work/$1_shown.png" "$scale" "$work/$1.png"
}
# The pointer to the middle of the game's object NAME; a click there.
point_object() {
  local at x y
  at=$(python3 "${frames:?}" point "${game:?}" "$1") || fail "no object $1"
  read -r x y <<<"$at"
  point "$x" "$y"
}
click_object() { point_object "$1"; sleep 0.2; xdotool click 1; }

# Polls every 0.5 s until the frames command holds on a new shot in
# $work/now.png, for up to 30 s: a game under Wine on a loaded machine may draw
# a few frames a second. On a timeout it prints the last comparison.
until_frame() {
  wait_until --every 0.5 30 frame_holds "$@" && return 0
  python3 "$frames" "$@" || true
  return 1
}
frame_holds() { shot now && python3 "${frames:?}" "$@" >/dev/null; }

# The program has ended with status 0 within the given seconds.
ends_with_0() {
  wait_until "$1" gone "$game_pid" || fail "the program did not end within $1 s"
  local status
  status=$(status_in "$game_status")
  [ "$status" = 0 ] || fail "exit status $status"
}

# sdl_frame: the Linux SDL game's frame on the same display.
# shellcheck source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/sdl_frame_lib.sh"

# The Windows program's frame, with the pointer at (320, 100), is the Linux
# SDL game's but for the timing line: same_as_sdl exact|rounded|near.
# "exact": to the bit, with black right and bottom edges (the DirectDraw build
# converts pictures as the Linux SDL does, then blackens the edges), and a
# frame with one sprite changed is told apart;
# "rounded": on a 24-bit display, where the SDL game keeps 8 bits a channel and
# the DirectDraw build composes in RGB 5-6-5, each channel within that
# rounding (7 for red and blue, 3 for green), and the black edges; "near":
# each channel within one step of a 16-bit pixel format (SDL for Windows may
# show the 5-5-5 format).
same_as_sdl() {
  point 320 100
  sleep 1
  shot win
  case $1 in
  exact)
    python3 "$frames" same "$work/win.png" "$work/sdl.png" --rows 24-477 --tolerance 0 ||
      fail "the frames differ"
    python3 "$frames" black-edges "$work/win.png" || fail "no black edges"
    # The comparison sees one sprite changed: the title's button, mirrored.
    local sprite
    sprite=$(python3 "$frames" picture "$game" O_titre_jouer)
    convert "$work/win.png" \( "$game/${sprite//\\//}" -flop \) -geometry +200+200 -composite \
      "$work/pasted.png"
    if python3 "$frames" same "$work/pasted.png" "$work/sdl.png" --rows 24-477 --tolerance 0; then
      fail "the comparison misses a changed sprite"
    fi
    ;;
  rounded)
    python3 "$frames" same "$work/win.png" "$work/sdl.png" --rows 24-477 --near 7,3,7 --tolerance 0 ||
      fail "the frames differ by more than 16-bit rounding"
    python3 "$frames" black-edges "$work/win.png" || fail "no black edges"
    ;;
  near)
    python3 "$frames" same "$work/win.png" "$work/sdl.png" --rows 24-477 --near 8 ||
      fail "the frames differ"
    ;;
  *) fail "same_as_sdl $1: exact, rounded or near" ;;
  esac
}

# The window shows the game's icon: has_game_icon ICON.ico (the Windows build's).
has_game_icon() {
  xprop -id "$window" -notype -f _NET_WM_ICON 32c ' = $0+\n' _NET_WM_ICON >"$work/icon.txt" ||
    fail "no icon property on the window"
  python3 "$frames" icon "$work/icon.txt" "$1" || fail "the window does not show the game's icon"
}
