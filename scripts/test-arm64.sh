#!/usr/bin/env bash
# Cross-builds Vistora for 64-bit ARM without the desktop host (in build-arm64/)
# and runs every test program under qemu-aarch64 on a CPU with SVE2, the SIMD
# ones also on a NEON-only CPU. Installs the cross compiler, the arm64 -dev
# packages and qemu first. Usage: scripts/test-arm64.sh [TEST_PROGRAM...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --arm64

build=build-arm64
# Tests are listed when they run, not after each link: under qemu the listing
# would cost more than the link.
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVISTORA_DESKTOP=OFF -DVISTORA_BENCH=OFF \
  -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
targets=()
(($#)) && targets=(--target "$@")
cmake --build "$build" -j"$(bash scripts/job-count.sh)" "${targets[@]}"

programs=("$@")
if ((${#programs[@]} == 0)); then
  for program in "$build"/tests/test_*; do
    [[ -x $program && -f $program ]] && programs+=("$(basename "$program")")
  done
fi

# qemu-user answers ENOSYS to the V4L2 ioctls on a file that is no device,
# where Linux answers ENOTTY, so this test of the refusal cannot pass under it.
not_under_qemu=V4l2BackendTest.OpeningANodeThatIsNoWebcamFailsClearly

# Each program runs in as many shards at once as there are jobs: qemu runs a program's
# tests on one core.
shards=$(bash scripts/job-count.sh)
run() {
  echo "== $2 on qemu-aarch64 -cpu $1"
  local shard failed=0
  for shard in $(seq 0 $((shards - 1))); do
    (cd "$build/tests" && GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$shard QEMU_CPU=$1 qemu-aarch64 "./$2" \
      --gtest_brief=1 --gtest_filter="-$not_under_qemu") >"$build/shard-$shard.log" 2>&1 &
  done
  for shard in $(seq 0 $((shards - 1))); do wait -n || failed=1; done
  cat "$build"/shard-*.log
  rm -f "$build"/shard-*.log
  return $failed
}
for program in "${programs[@]}"; do
  case $program in
    test_engine_grading | test_engine_render | test_hosts_v4l2) run cortex-a72 "$program" ;;
  esac
  run max "$program"
done
