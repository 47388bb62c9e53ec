#!/usr/bin/env bash
# Soak of the running game: vorlane_sdl built with AddressSanitizer and
# UndefinedBehaviorSanitizer plays in a copy of its game folder under Xvfb for
# the given minutes (default 1) at -fps 60 with -loop, as players run it, fed random
# pointer moves, clicks, drags onto objects and the inventory panel, and keys
# (F1, F7 to save and F8 to restore included; Escape only at the end). Every
# 10 s it samples the game's resident memory and its write calls (each
# presented frame writes to the X server). It fails on a crash, a
# sanitizer report, a 10 s sample without a presented frame, a game that does
# not end with status 0 on Escape, a save of its own that it cannot write or
# restore, or memory that keeps growing after the
# warm-up (the first third of the run): more than 16 MB above the warm-up's
# peak at the end.
# Usage: scripts/soak.sh [minutes] [seed]. Every random choice comes from the
# seed, which it prints (a random one when none is given): the same seed sends
# the same inputs again, as far as the time allows. It builds the sanitizer
# build of the test command (build-sanitize) and its game folder;
# VORLANE_SOAK_BUILD names another sanitizer build whose vorlane_sdl and game
# folder are used as they are. VORLANE_SOAK_INPUTS names a file that gets the
# inputs sent, one a line (a failure shows the last ones).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
minutes=${1:-1}
seed=${2:-${SRANDOM:-$RANDOM}}
if ! [[ $minutes =~ ^[0-9]+$ && $seed =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/soak.sh [minutes] [seed]   (whole numbers)" >&2
  exit 2
fi
inputs=${VORLANE_SOAK_INPUTS:-}
if [ -n "$inputs" ] && [[ $inputs != /* ]]; then inputs="$PWD/$inputs"; fi
echo "soak: seed $seed (scripts/soak.sh $minutes $seed sends the same inputs)"
growth_limit_kb=$((16 * 1024))
build=${VORLANE_SOAK_BUILD:-}
if [ -z "$build" ]; then
  build="$root/build-sanitize"
  "$root/scripts/setup.sh" "$build" -DVORLANE_SANITIZE=ON -DVORLANE_BENCH=OFF -DVORLANE_WERROR=ON
  python3 "$root/data/generate.py" "$build/game"
fi

# start_display, stop_display, wait_until and gone.
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/display_lib.sh
. "$root/tests/e2e/display_lib.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/vorlane-soak.XXXXXX")
game_pid=""
finish() {
  if [ -n "$game_pid" ]; then kill -9 "$game_pid" 2>/dev/null || true; fi
  stop_display
  rm -rf "$work"
}
trap finish EXIT

# The game writes its archive (F1) into its working folder: a copy, with the
# music folder shared.
mkdir "$work/game"
for f in "$build/game"/*; do
  [ "$(basename "$f")" = cd ] || cp -r "$f" "$work/game/"
done
ln -s "$build/game/cd" "$work/game/cd"

start_display 800x600x24

cd "$work/game"
export SDL12COMPAT_FAKE_CDROM_PATH="$work/game/cd" SDL_AUDIODRIVER=dummy
# A small quarantine, so that freed memory is reused and resident memory shows
# what the game keeps; SDL's and the X libraries' own allocations kept until
# exit are not the game's leaks.
export ASAN_OPTIONS=quarantine_size_mb=16:detect_leaks=1:abort_on_error=0
printf 'leak:libSDL2\nleak:libSDL-1.2\nleak:libX11\nleak:libdbus-1\n' >"$work/lsan.supp"
# The leak check reports at exit without changing the exit status: the report
# is judged above.
export LSAN_OPTIONS="suppressions=$work/lsan.supp:exitcode=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$build/vorlane_sdl" -fps 60 -loop >"$work/game.log" 2>&1 &
game_pid=$!

window=""
game_window() {
  window=$(xdotool search --pid "$game_pid" 2>/dev/null | head -1) || true
  [ -n "$window" ]
}
if ! wait_until 20 game_window; then
  echo "soak: the game opened no window within 20 s"; cat "$work/game.log"; exit 1
fi

inputs=${inputs:-$work/inputs.txt}
: >"$inputs"
fail() {
  echo "soak: $*"
  tail -40 "$work/game.log"
  echo "soak: the last inputs (seed $seed):"
  tail -10 "$inputs"
  exit 1
}
check_reports() {
  if grep -qE 'ERROR: AddressSanitizer|runtime error:' "$work/game.log"; then
    fail "sanitizer report"
  fi
  # A leak of the game shows a frame of its own sources. Memory that a library
  # loaded and unloaded again kept (Mesa's, loaded by SDL for the window)
  # shows only an unknown module, which no suppression can name.
  if grep -q 'ERROR: LeakSanitizer' "$work/game.log" &&
     grep -qE '^ +#[0-9]+ .* in .*/(engine|game|front_sdl)/' "$work/game.log"; then
    fail "leak report"
  fi
}
rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$game_pid/status"; }
writes() { awk '/^syscw/ {print $2}' "/proc/$game_pid/io"; }

xdo() { xdotool "$@" >/dev/null 2>&1 || true; }
# send WHAT XDOTOOL_ARGS...: lists the input as WHAT (without the window's id,
# which differs from run to run), then sends it.
send() { echo "$1" >>"$inputs"; shift; xdo "$@"; }
# The random numbers are drawn in this shell only: a subshell, a command
# substitution among them, draws from a generator seeded afresh.
# A random point of the screen into x and y.
random_point() { x=$((RANDOM % 640)) y=$((RANDOM % 480)); }
# A random point of the inventory panel's rows into x and y.
random_panel_point() { x=$((30 + RANDOM % 580)) y=$((410 + RANDOM % 60)); }
# One random input: mostly moves and clicks, some drags from the panel's rows
# or the scene onto the scene or the panel, some keys.
random_input() {
  local r=$((RANDOM % 100)) x y from_x from_y
  if [ $r -lt 45 ]; then
    random_point
    send "move $x $y" mousemove --window "$window" "$x" "$y"
  elif [ $r -lt 70 ]; then
    random_point
    send "click $x $y" mousemove --window "$window" "$x" "$y" click 1
  elif [ $r -lt 90 ]; then
    if [ $((RANDOM % 2)) -eq 0 ]; then
      x=$((RANDOM % 640))
      send "panel $x" mousemove --window "$window" "$x" 475  # opens the panel
      sleep 0.3
      random_panel_point
      from_x=$x from_y=$y
      random_point
    else
      random_point
      from_x=$x from_y=$y
      random_panel_point
    fi
    send "drag $from_x $from_y $x $y" mousemove --window "$window" "$from_x" "$from_y" mousedown 1 \
        mousemove --window "$window" "$x" "$y" sleep 0.1 mouseup 1
  else
    local keys=(F1 F2 F3 F4 F5 F6 F7 F8 F7 F8 space Return a z Up Down Left Right)
    local key=${keys[$((RANDOM % ${#keys[@]}))]}
    if [ "$key" = F1 ] && [ $((RANDOM % 4)) -ne 0 ]; then key=F2; fi
    send "key $key" windowfocus "$window" key "$key"
  fi
}

RANDOM=$seed
duration=$((minutes * 60))
warmup=$((duration / 3))
start=$(date +%s)
next_sample=$start
last_writes=""
warm_peak=0
peak=0
first=""
samples=()
while true; do
  now=$(date +%s)
  kill -0 "$game_pid" 2>/dev/null || fail "the game stopped"
  check_reports
  if [ "$now" -ge "$next_sample" ]; then
    rss=$(rss_kb)
    w=$(writes)
    elapsed=$((now - start))
    [ -n "$last_writes" ] && [ "$w" -le "$last_writes" ] && fail "no frame presented for 10 s (at ${elapsed} s)"
    last_writes=$w
    samples+=("${elapsed}s:$((rss / 1024))MB")
    [ -z "$first" ] && first=$rss
    [ "$rss" -gt "$peak" ] && peak=$rss
    [ "$elapsed" -le "$warmup" ] && [ "$rss" -gt "$warm_peak" ] && warm_peak=$rss
    next_sample=$((next_sample + 10))
    [ "$elapsed" -ge "$duration" ] && break
  fi
  random_input
  sleep 0.05
done

end_rss=$(rss_kb)
echo "soak: memory ${samples[*]}"
# A scene the last clicks started (the intro lasts 78 s) plays its waits
# first; meanwhile the input waits in SDL's event queue, which drops what
# comes once it is full. So Escape is pressed again every two seconds, as a
# player would, for up to two minutes.
escape_ends() {
  gone "$game_pid" && return 0
  xdo windowfocus "$window" key Escape
  return 1
}
wait_until --every 2 120 escape_ends || fail "the game did not end on Escape within 2 min"
status=0
wait "$game_pid" || status=$?
game_pid=""
check_reports
[ "$status" -eq 0 ] || fail "the game ended with status $status"
grep -q 'Termine$' "$work/game.log" || fail "the game did not say Termine"
# Every save the game wrote is written and restored whole.
if grep -qE 'could not be saved|is cut short|is damaged|not a save of this game|another format|another data set' \
     "$work/game.log"; then
  fail "a save of the game was not written or not restored"
fi
count() { grep -cE "$1" "$work/game.log" || true; }
echo "soak: F7 saved $(count '^Game saved in ') times, F8 restored $(count '^Game restored from ')" \
     "times, $(count '^Not (saved|restored): ') refused while a script ran"

echo "soak: start $((first / 1024)) MB, peak $((peak / 1024)) MB, end $((end_rss / 1024)) MB," \
     "warm-up peak $((warm_peak / 1024)) MB"
if [ "$end_rss" -gt $((warm_peak + growth_limit_kb)) ]; then
  echo "soak: memory kept growing after the warm-up (more than $((growth_limit_kb / 1024)) MB)"
  exit 1
fi
echo "soak: ${minutes} min passed"
