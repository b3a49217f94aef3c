#!/usr/bin/env bash
# Start-up to the first frame: wall time from starting `vistora --headless` to
# the first byte of a state dump taken right after its first frame (a fresh data
# folder each run, the default 1080x1920 screen). With two programs, e.g. one
# built before a change and one after, they run in ROUNDS interleaved rounds
# (default 10, the order alternating), and the ratio of each round is printed as
# a median with its range. The dump itself is a few milliseconds in both.
#
#   [ROUNDS=N] bench/first_frame.sh PROGRAM [OTHER_PROGRAM]
set -euo pipefail
(($# >= 1 && $# <= 2)) || { echo "usage: $0 PROGRAM [OTHER_PROGRAM]" >&2; exit 2; }
for program in "$@"; do
  [[ -x $program ]] || { echo "no program $program" >&2; exit 1; }
done

python3 - "${ROUNDS:-10}" "$@" <<'PY'
import os, shutil, statistics, subprocess, sys, tempfile, time

rounds, programs = int(sys.argv[1]), sys.argv[2:]

def first_frame_seconds(program):
    data = tempfile.mkdtemp(prefix="vistora-first-frame-")
    try:
        start = time.perf_counter()
        run = subprocess.Popen([program, "--headless", "--data-dir", data, "--script", "-"],
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        run.stdin.write(b"frames 1\ndump -\n")
        run.stdin.close()
        if not run.stdout.read(1):
            sys.exit(f"{program} printed no dump")
        seconds = time.perf_counter() - start
        run.stdout.read()
        if run.wait() != 0:
            sys.exit(f"{program} failed")
        return seconds
    finally:
        shutil.rmtree(data, ignore_errors=True)

times = [[] for _ in programs]
for round in range(rounds):
    order = range(len(programs)) if round % 2 == 0 else reversed(range(len(programs)))
    for i in order:
        times[i].append(first_frame_seconds(programs[i]))
for program, seconds in zip(programs, times):
    print(f"{program}: first frame after {statistics.median(seconds) * 1000:.0f} ms "
          f"(median of {rounds}, {min(seconds) * 1000:.0f}-{max(seconds) * 1000:.0f})")
if len(programs) == 2:
    ratios = [b / a for a, b in zip(*times)]
    print(f"second / first: {statistics.median(ratios):.3f} ({min(ratios):.3f}-{max(ratios):.3f}); "
          f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
PY
