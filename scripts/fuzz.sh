#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz/ with clang (ASan and UBSan on) and runs
# TARGET for SECONDS from its seed corpus. What the run finds stays in
# build-fuzz/corpus/TARGET; an input that breaks a target is written to
# build-fuzz/findings/ and the script exits 1. TARGET "all" runs each in turn.
# Usage: scripts/fuzz.sh TARGET|all SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(png jpeg exif cube preferences script wav desktop_native dates)
usage() {
  echo "usage: scripts/fuzz.sh TARGET|all SECONDS (targets: ${targets[*]})" >&2
  exit 2
}
[ $# -eq 2 ] && [[ $2 =~ ^[0-9]+$ ]] || usage
if [ "$1" = all ]; then chosen=("${targets[@]}"); else chosen=("$1"); fi
for target in "${chosen[@]}"; do [[ " ${targets[*]} " == *" $target "* ]] || usage; done
seconds=$2

bash scripts/install-deps.sh --clang
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DVISTORA_FUZZ=ON -DBUILD_TESTING=OFF -DVISTORA_BENCH=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(bash scripts/job-count.sh)}" --target "${chosen[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/findings"
for target in "${chosen[@]}"; do
  corpus="$build/corpus/$target"
  mkdir -p "$corpus"
  log="$build/findings/$target.log"
  status=0
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$corpus" "tests/fuzz/corpus/$target" \
    >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz $target: ${runs:-?} executions in $seconds s, corpus $(ls "$corpus" | wc -l) inputs"
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    echo "fuzz $target: FAILED (status $status); the input is in $build/findings/" >&2
    exit 1
  fi
done
