# shellcheck shell=bash
# The Linux SDL game's frame, for the checks that compare another build's
# frames with it. Sourced; needs $work, $game (the game folder), $sdl (the
# Linux SDL game), the array pids (processes to end at exit), fail and
# wait_until (wait_lib.sh), and a display in $DISPLAY.

# The Linux SDL game's frame on the same display into $work/sdl.png, with the
# pointer at (320, 100).
sdl_frame() {
  (cd "${game:?}" && exec "${sdl:?}" >"${work:?}/sdl_out.txt" 2>&1) &
  local pid=$!
  pids+=("$pid")
  wait_until 10 grep -qs '^Go$' "$work/sdl_out.txt" ||
    fail "the Linux SDL game did not print Go within 10 s"
  local w
  w=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) || true
  [ -n "$w" ] || fail "no SDL game window"
  eval "$(xdotool getwindowgeometry --shell "$w")"
  xdotool mousemove $((X + 320)) $((Y + 100))
  sleep 1
  import -window root -crop "640x480+$X+$Y" "$work/sdl.png"
  xdotool windowfocus --sync "$w" key Escape
  wait "$pid" || fail "the Linux SDL game ended with status $?"
}
