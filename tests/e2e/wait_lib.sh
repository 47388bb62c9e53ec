# shellcheck shell=bash
# Polling for the end-to-end checks and the soak. Sourced; works under
# set -euo pipefail.
#   wait_until [--every INTERVAL] SECONDS COMMAND...
#       Runs COMMAND (a program, or a function of the caller, run in this
#       shell so that it can set variables) every INTERVAL seconds (default
#       0.1) until it succeeds. Returns 0 as soon as it does, 1 when it still
#       fails after SECONDS (whole seconds; it is tried at least once). The
#       caller decides whether a timeout is a failure and says what did not
#       happen. COMMAND's failures do not end a script under set -e.
#   gone PID
#       Succeeds once the process PID has ended (a command for wait_until).
wait_until() {
  local every=0.1
  if [ "${1:-}" = --every ]; then
    every=$2
    shift 2
  fi
  local seconds=$1
  shift
  if ! [[ $seconds =~ ^[0-9]+$ ]] || [ $# -eq 0 ]; then
    echo "usage: wait_until [--every INTERVAL] SECONDS COMMAND... (got: $seconds $*)" >&2
    return 2
  fi
  # Microseconds since the epoch, whatever the locale's decimal separator.
  local deadline=$((${EPOCHREALTIME//[!0-9]/} + seconds * 1000000))
  while true; do
    if "$@"; then
      return 0
    fi
    [ "${EPOCHREALTIME//[!0-9]/}" -lt "$deadline" ] || return 1
    sleep "$every"
  done
}

gone() { ! kill -0 "$1" 2>/dev/null; }
