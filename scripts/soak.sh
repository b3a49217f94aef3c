#!/usr/bin/env bash
# Monkey soak: random driver scripts (tests/soak/soak_script.cpp) run through the headless
# program built with AddressSanitizer and UndefinedBehaviorSanitizer, round after round
# for MINUTES, each round with the next seed; the seed also picks the screen shape. When a
# script makes the app quit (back on the home screen), the rest of it runs in the next
# start on the same data, as when the user opens the app again. A sanitizer report, a
# crash, a script the program refuses or a round that hangs fails. A round takes one to two
# minutes under the sanitizers, three times that on a loaded machine; one still running
# after 15 minutes (SOAK_HANG_SECONDS) has hung. MINUTES is a time box: the round still
# running when it is up is stopped and not counted (unless it has had its 15 minutes), so
# a slow machine runs fewer rounds, not longer.
# `scripts/soak.sh 0 SEED` runs the round of that seed again.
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
cmake --build "$build" -j"${JOBS:-$(bash scripts/job-count.sh)}" --target vistora soak_script

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
program="$build/hosts/vistora"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Phones, tiny and odd windows, a 3:4 tablet.
screens=(540x960 48x64 768x1024 1x1 720x1280 300x200)
hangLimit=${SOAK_HANG_SECONDS:-900}

fail() {
  echo "soak: seed $seed on $screen, start $starts: $1; the round's script is kept as" \
    "$PWD/$build/soak-failed-$seed.txt (scripts/soak.sh 0 $seed runs it again)" >&2
  cp "$work/round.txt" "$build/soak-failed-$seed.txt"
  tail -n 40 "$work/err" >&2
  exit 1
}

seed=$first
rounds=0
commands=0
quits=0
stopped=""
end=$((SECONDS + minutes * 60))
while [ $rounds -eq 0 ] || [ $SECONDS -lt $end ]; do
  screen=${screens[$(((seed - 1) % ${#screens[@]}))]}
  starts=0
  data="$work/data"
  rm -rf "$data" && mkdir -p "$data"
  run=("$program" --headless --verbose --data-dir "$data" --screen "$screen" --seed "$seed" --camera synthetic)
  # The colliders of the screens the app opens on, for taps aimed at them.
  printf 'frames 10\ndump %s\ntap-object dugme_camera if-active\nframes 30\ndump %s\n' "$work/dump.json" \
    "$work/dump2.json" >"$work/round.txt"
  timeout 120 "${run[@]}" --script "$work/round.txt" >/dev/null 2>"$work/err" || fail "the collider dump failed"
  rm -rf "$data" && mkdir -p "$data"
  "$build/tests/soak/soak_script" "$seed" "$commandsPerRound" "${screen%x*}" "${screen#*x}" "$work" \
    "$work/dump.json" "$work/dump2.json" >"$work/round.txt"
  cp "$work/round.txt" "$work/script.txt"
  # The first round always runs whole; a later one gets what is left of the time box.
  limit=$hangLimit
  left=$((end - SECONDS))
  [ $rounds -gt 0 ] && [ $left -lt $limit ] && limit=$((left > 1 ? left : 1))
  started=$SECONDS
  while :; do
    starts=$((starts + 1))
    status=0
    timeout $((limit - (SECONDS - started) > 1 ? limit - (SECONDS - started) : 1)) "${run[@]}" \
      --script "$work/script.txt" >/dev/null 2>"$work/err" || status=$?
    [ $status -eq 124 ] && break
    [ $status -ne 0 ] && fail "exit status $status"
    grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$work/err" && fail "a sanitizer report"
    quitAt=$(sed -n 's/.*script:\([0-9]*\): the app quit; the rest of the script is not run.*/\1/p' "$work/err")
    [ -z "$quitAt" ] && break
    quits=$((quits + 1))
    tail -n +$((quitAt + 1)) "$work/script.txt" >"$work/rest.txt"
    mv "$work/rest.txt" "$work/script.txt"
  done
  if [ $status -eq 124 ] && [ $limit -lt $hangLimit ]; then
    stopped="; seed $seed on $screen stopped at the time limit after $((SECONDS - started)) s"
    break
  fi
  [ $status -eq 124 ] && fail "hung"
  echo "soak: seed $seed on $screen: $((SECONDS - started)) s, $starts start(s)"
  commands=$((commands + $(grep -cv '^frames 2$' "$work/round.txt")))
  rounds=$((rounds + 1))
  seed=$((seed + 1))
done
echo "soak: $rounds rounds, $commands commands, $quits quits and starts again, seeds $first to" \
  "$((first + rounds - 1)), ${SECONDS}s, nothing found$stopped"
