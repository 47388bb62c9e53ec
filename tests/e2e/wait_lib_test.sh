#!/usr/bin/env bash
# wait_until's answers: success as soon as the command succeeds, a timeout
# after one try at least, and its usage; gone's for a running and an ended
# process. Runs under set -euo pipefail as its callers do.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR
. "$(dirname "$0")/wait_lib.sh"

calls=0
# Succeeds from its Nth call on.
# shellcheck disable=SC2317  # called through wait_until
succeeds_on() {
  calls=$((calls + 1))
  [ "$calls" -ge "$1" ]
}

failed=0
# check STATUS CALLS WAIT_UNTIL_ARGS...: wait_until answers STATUS after
# running the command CALLS times.
check() {
  local want=$1 want_calls=$2 status=0
  shift 2
  calls=0
  wait_until "$@" 2>/dev/null || status=$?
  if [ "$status" -ne "$want" ] || [ "$calls" -ne "$want_calls" ]; then
    echo "FAIL: wait_until $*: status $status after $calls calls, expected $want after $want_calls"
    failed=1
  fi
}
check 0 1 5 succeeds_on 1
check 0 3 5 succeeds_on 3
check 0 3 --every 0.2 5 succeeds_on 3
check 1 1 0 succeeds_on 1000
check 2 0 x succeeds_on 1
check 2 0 5

true &
ended=$!
wait "$ended"
gone "$ended" || { echo "FAIL: gone $ended (ended): status 1"; failed=1; }
if gone $$; then echo "FAIL: gone $$ (this shell): status 0"; failed=1; fi
exit "$failed"
