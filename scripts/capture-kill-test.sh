#!/usr/bin/env bash
# Kills the headless program at random moments while it takes photos, COUNT times
# (default 50), and checks the photo folder after each kill and after the next start:
# every file whose name holds "Photo0" decodes whole, and the next start leaves no
# capture file or unfinished photo behind. Uses the program in build/ (scripts/test.sh
# builds it). Usage: scripts/capture-kill-test.sh [COUNT]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-50}
[[ $count =~ ^[0-9]+$ ]] || { echo "usage: scripts/capture-kill-test.sh [COUNT]" >&2; exit 2; }
program=${KILL_TEST_PROGRAM:-build/hosts/vistora}
[ -x "$program" ] || { echo "capture-kill-test: $program is not built (run scripts/test.sh)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"

{
  printf 'frames 2\ntap-object dugme_camera\nframes 15\n'
  for round in $(seq 200); do
    printf 'tap-object screenshot_dugme\nwait 1.2\ntap-object dugme_back\nframes 12\n'
  done
} >"$work/captures.txt"
printf 'frames 2\ntap-object dugme_camera\nframes 3\n' >"$work/start.txt"

fail() {
  echo "capture-kill-test: after kill $kill: $1" >&2
  ls -la "$data/Vistora" >&2 || true
  exit 1
}

# Every file with "Photo0" in its name written since the last kill must be a whole picture.
check_photos() {
  [ -d "$data/Vistora" ] || return 0
  find "$data/Vistora" -maxdepth 1 -name '*Photo0*' -newer "$work/since" -print0 | while IFS= read -r -d '' photo; do
    printf 'frames 1\n' >"$work/decode.txt"
    "$program" --headless --screen 64x64 --data-dir "$work/check" --camera "image:$photo" --script "$work/decode.txt" \
      >/dev/null 2>"$work/err" || fail "$(basename "$photo") does not decode: $(tail -n 1 "$work/err")"
  done
}

for kill in $(seq "$count"); do
  touch "$work/since"
  "$program" --headless --screen 540x960 --data-dir "$data" --camera synthetic --script "$work/captures.txt" \
    >/dev/null 2>&1 &
  pid=$!
  sleep "$((RANDOM % 3)).$(printf '%03d' $((RANDOM % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  check_photos
  "$program" --headless --screen 540x960 --data-dir "$data" --camera synthetic --script "$work/start.txt" \
    >/dev/null 2>"$work/err" || fail "the next start failed: $(tail -n 3 "$work/err")"
  leftovers=$(find "$data/Vistora" -maxdepth 1 \( -name 'Photo1*' -o -name 'Nedovrseno*' -o -name '.*.tmp' \) | wc -l)
  [ "$leftovers" -eq 0 ] || fail "$leftovers capture files left after the next start"
done
photos=$(find "$data/Vistora" -maxdepth 1 -name 'Photo0*.png' | wc -l)
[ "$photos" -gt 0 ] || fail "no photo completed in $count runs"
echo "capture-kill-test: $count kills during captures, $photos photos, every one whole, nothing left over"
