# A private Xvfb display for the end-to-end checks. Sourced; needs $work, a
# scratch folder.
#   start_display SIZE   starts Xvfb with a screen of SIZE (e.g. 800x600x24)
#                        on a free display number, waits until it answers and
#                        exports DISPLAY; its process id is in $display_pid.
#                        Ends the script when no display answers in 30 s (a
#                        loaded machine can take seconds).
start_display() {
  # Xvfb picks a free display number and writes it to the descriptor given.
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  display_pid=$!
  for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  for _ in $(seq 300); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "FAIL: no Xvfb display ($1) answered"
  exit 1
}
