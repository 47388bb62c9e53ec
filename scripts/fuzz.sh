#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with Debian's clang (installed when
# missing) and runs each one for the given seconds (default 30), or in a
# campaign for the given number of executions, starting from its committed
# corpus in fuzz/corpus/<target> and the inputs earlier runs kept in the build
# folder. Prints each target's executions; exits non-zero on any finding (the
# input is kept as build-fuzz/findings/<target>-*).
# A campaign appends one line a target to build-fuzz/campaigns.txt: the date,
# the target, its executions, seconds, executions per second, the coverage
# reached (edges, features) and the corpus it kept, or the finding.
# Usage: scripts/fuzz.sh [seconds-per-target] [target...]
#        scripts/fuzz.sh --runs EXECUTIONS [target...]
# VORLANE_FUZZ_BUILD names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VORLANE_FUZZ_BUILD:-"$root/build-fuzz"}
seconds=30
runs=""
if [ "${1:-}" = --runs ]; then
  runs=${2:-}
  shift 2 || true
  if ! [[ $runs =~ ^[0-9]+$ ]]; then
    echo "usage: scripts/fuzz.sh --runs EXECUTIONS [target...]" >&2
    exit 2
  fi
elif [ $# -gt 0 ]; then
  seconds=$1
  shift
fi
limit=(-max_total_time="$seconds")
[ -n "$runs" ] && limit=(-runs="$runs")
record="$build/campaigns.txt"

packages=(clang-14 libclang-rt-14-dev)
"$root/scripts/install-packages.sh" "${packages[@]}"

# The other packages (SDL, cmake) come with the project's setup.
"$root/scripts/setup.sh" "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DVORLANE_FUZZ=ON \
  -DVORLANE_TESTS=OFF -DVORLANE_BENCH=OFF -DVORLANE_WERROR=ON

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$root"/fuzz/*_fuzz.cpp; do
    name=$(basename "$f" .cpp)
    targets+=("${name%_fuzz}")
  done
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# SDL's decoders reserve what a header announces before they read the data: a
# single allocation is not limited (beyond what exists it gets null, as it
# would outside the sanitizer, and SDL reports a failed load); the resident
# memory of a target is (libFuzzer's 2 GB). A single allocation over 64 MB,
# which no game sound or picture needs, gets null at once instead of costing
# the run the time to reserve it.
export ASAN_OPTIONS=allocator_may_return_null=1:max_allocation_size_mb=64
# Scratch folders in memory when the machine has a tmpfs for them.
scratch_base="$build"
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch_base=/dev/shm
mkdir -p "$build/findings"
failed=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  log="$build/fuzz-$t.log"
  mkdir -p "$corpus" "$root/fuzz/corpus/$t"
  # Scratch folders of the target (made under TMPDIR) go with the run.
  scratch=$(mktemp -d "$scratch_base/vorlane-fuzz-$t.XXXXXX")
  status=0
  start=$(date +%s)
  TMPDIR="$scratch" "$build/fuzz/fuzz_$t" "${limit[@]}" -timeout=25 -malloc_limit_mb=1048576 -close_fd_mask=1 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t-" \
    "$corpus" "$root/fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  took=$(($(date +%s) - start))
  rm -rf "$scratch"
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  # The last status line: "#N DONE cov: E ft: F corp: U/B ..."
  coverage=$(grep -E '^#[0-9]+[[:space:]]' "$log" | tail -1 |
             sed -nE 's/.*cov: ([0-9]+) ft: ([0-9]+) corp: ([0-9]+)\/([^ ]+).*/\1 edges, \2 features, corpus \3 inputs (\4)/p')
  if [ "$status" -ne 0 ]; then
    failed=1
    result="FINDING (exit $status), see $log"
    echo "fuzz_$t: $result"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*property broken|artifact_prefix|Test unit written)' "$log" | head -20 || true
  else
    result="${executed:-?} executions in ${took} s (${rate:-?} per second), ${coverage:-coverage unknown}"
    echo "fuzz_$t: $result"
  fi
  if [ -n "$runs" ]; then
    echo "$(date -u +%Y-%m-%dT%H:%MZ) $t: $result" >>"$record"
  fi
done
exit $failed
