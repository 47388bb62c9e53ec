# shellcheck shell=bash
# A private Xvfb display for the end-to-end checks. Sourced; needs $work, a
# scratch folder.
#   start_display SIZE   starts Xvfb with a screen of SIZE (e.g. 800x600x24)
#                        on a free display number, waits until it answers and
#                        exports DISPLAY; its process id is in $display_pid.
#                        Ends the script when no display answers in 30 s (a
#                        loaded machine can take seconds).
#   stop_display         ends that Xvfb, if any (for the callers' exit traps).
# shellcheck source-path=SCRIPTDIR
. "$(dirname "${BASH_SOURCE[0]}")/wait_lib.sh"

display_pid=""

start_display() {
  local number="${work:?display_lib.sh needs \$work}/display"
  # Xvfb picks a free display number and writes it to the descriptor given.
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$number" >/dev/null 2>&1 &
  display_pid=$!
  wait_until 30 test -s "$number" ||
    { echo "FAIL: Xvfb ($1) named no display within 30 s"; exit 1; }
  DISPLAY=":$(cat "$number")"
  export DISPLAY
  wait_until 30 xdpyinfo >/dev/null 2>&1 ||
    { echo "FAIL: the Xvfb display $DISPLAY ($1) did not answer within 30 s"; exit 1; }
}

stop_display() {
  if [ -n "$display_pid" ]; then
    kill "$display_pid" 2>/dev/null || true
    display_pid=""
  fi
}
