#!/usr/bin/env bash
# Kills the headless program at random moments while it saves, COUNT times (default
# 100), and checks each next start: the preferences load whole (nothing moved aside as
# .corrupt), the last screenshot decodes, and no temporary file of a save is left.
# Uses the program in build/ (scripts/test.sh builds it). Usage: scripts/kill-test.sh [COUNT]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-100}
[[ $count =~ ^[0-9]+$ ]] || { echo "usage: scripts/kill-test.sh [COUNT]" >&2; exit 2; }
program=${KILL_TEST_PROGRAM:-build/hosts/vistora}
[ -x "$program" ] || { echo "kill-test: $program is not built (run scripts/test.sh)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"

# Going to the background saves the preferences; screenshots are atomic writes too.
for round in $(seq 400); do
  printf 'pause\nresume\nframes 1\nscreenshot %s/shot.png\n' "$data"
done >"$work/saves.txt"
printf 'frames 2\n' >"$work/start.txt"

fail() {
  echo "kill-test: after kill $kill: $1" >&2
  ls -la "$data" >&2
  exit 1
}

for kill in $(seq "$count"); do
  "$program" --headless --data-dir "$data" --camera synthetic --script "$work/saves.txt" >/dev/null 2>&1 &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true

  "$program" --headless --data-dir "$data" --camera synthetic --script "$work/start.txt" >/dev/null 2>"$work/err" ||
    fail "the next start failed: $(tail -n 3 "$work/err")"
  ! grep -q "preferences: .* is " "$work/err" || fail "$(grep "preferences: " "$work/err")"
  [ ! -e "$data/preferences.corrupt" ] || fail "the preferences were moved aside"
  leftovers=$(find "$data" -maxdepth 1 -name '.*.tmp' | wc -l)
  [ "$leftovers" -eq 0 ] || fail "$leftovers temporary files left after the next start"
  if [ -e "$data/shot.png" ]; then
    "$program" --headless --data-dir "$work/check" --camera "image:$data/shot.png" --script "$work/start.txt" \
      >/dev/null 2>"$work/err" || fail "the screenshot is not whole: $(tail -n 1 "$work/err")"
  fi
done
[ -e "$data/preferences" ] || fail "no save completed in $count runs"
echo "kill-test: $count kills during saves, every file whole, no temporary left"
