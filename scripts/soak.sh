#!/usr/bin/env bash
# Monkey soak: random driver scripts (tests/soak/soak_script.cpp) run through the headless
# program built with AddressSanitizer and UndefinedBehaviorSanitizer, round after round
# for MINUTES, each round with the next seed and another screen shape. A sanitizer report,
# a crash, a script the program refuses or a round that hangs (over 5 minutes) fails.
# Usage: scripts/soak.sh MINUTES [FIRST_SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
[[ ${1:-} =~ ^[0-9]+$ ]] && [[ ${2:-1} =~ ^[0-9]+$ ]] || {
  echo "usage: scripts/soak.sh MINUTES [FIRST_SEED]" >&2
  exit 2
}
minutes=$1
first=${2:-1}
commandsPerRound=${SOAK_COMMANDS:-300}
# SOAK_BUILD=build runs an existing build without the sanitizers, for a quick look.
build=${SOAK_BUILD:-build-sanitize}
if [ -z "${SOAK_BUILD:-}" ]; then
  bash scripts/install-deps.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVISTORA_SANITIZE=ON -DVISTORA_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target vistora soak_script

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
program="$build/hosts/vistora"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A phone, tiny and odd windows, a 3:4 tablet.
screens=(540x960 48x64 768x1024 1x1 1080x1920 300x200)

fail() {
  echo "soak: seed $seed on $screen: $1; the script is kept as $PWD/$build/soak-failed-$seed.txt" >&2
  cp "$work/script.txt" "$build/soak-failed-$seed.txt"
  tail -n 40 "$work/err" >&2
  exit 1
}

seed=$first
rounds=0
commands=0
end=$((SECONDS + minutes * 60))
while [ $rounds -eq 0 ] || [ $SECONDS -lt $end ]; do
  screen=${screens[$((rounds % ${#screens[@]}))]}
  data="$work/data"
  rm -rf "$data" && mkdir -p "$data"
  run=("$program" --headless --data-dir "$data" --screen "$screen" --seed "$seed" --camera synthetic)
  # The colliders of the screens the app opens on, for taps aimed at them.
  printf 'frames 10\ndump %s\ntap-object dugme_camera if-active\nframes 30\ndump %s\n' "$work/dump.json" \
    "$work/dump2.json" >"$work/script.txt"
  timeout 120 "${run[@]}" --script "$work/script.txt" >/dev/null 2>"$work/err" || fail "the collider dump failed"
  "$build/tests/soak/soak_script" "$seed" "$commandsPerRound" "${screen%x*}" "${screen#*x}" "$work" \
    "$work/dump.json" "$work/dump2.json" >"$work/script.txt"
  status=0
  timeout 300 "${run[@]}" --script "$work/script.txt" >/dev/null 2>"$work/err" || status=$?
  [ $status -eq 124 ] && fail "hung"
  [ $status -ne 0 ] && fail "exit status $status"
  grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/err" && fail "a sanitizer report"
  commands=$((commands + $(grep -cv '^frames 2$' "$work/script.txt")))
  rounds=$((rounds + 1))
  seed=$((seed + 1))
done
echo "soak: $rounds rounds, $commands commands, seeds $first to $((seed - 1)), ${SECONDS}s, nothing found"
