#!/usr/bin/env bash
# The desktop window's CPU use under Xvfb with the synthetic camera, at 540x960:
# "still" on the home screen nobody touches, "live" on the camera screen (the
# Camera button clicked with xdotool). CPU is the process's user + system time
# over MEASURE_SECONDS (default 10) of wall time, in % of one core. With two programs,
# e.g. one built before a change and one after, they run in ROUNDS interleaved
# rounds (default 5, the order alternating); medians with their range, and the
# ratios of the second to the first from the same rounds.
#
#   [ROUNDS=N] [MEASURE_SECONDS=S] bench/desktop_cpu.sh PROGRAM [OTHER_PROGRAM]
set -euo pipefail
(($# >= 1 && $# <= 2)) || { echo "usage: $0 PROGRAM [OTHER_PROGRAM]" >&2; exit 2; }
for program in "$@"; do
  [[ -x $program ]] || { echo "no program $program" >&2; exit 1; }
done
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb xdotool)" >&2; exit 1; }
done
if [[ -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$@"
fi

python3 - "${ROUNDS:-5}" "${MEASURE_SECONDS:-10}" "$@" <<'PY'
import os, shutil, statistics, subprocess, sys, tempfile, time

rounds, seconds, programs = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3:]
tick = os.sysconf("SC_CLK_TCK")

def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick  # utime, stime

def percent_over(pid):
    start_cpu, start = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return 100 * (cpu_seconds(pid) - start_cpu) / (time.monotonic() - start)

def window_of(pid):
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    sys.exit("no window appeared")

def measure(program):
    data = tempfile.mkdtemp(prefix="vistora-desktop-cpu-")
    run = subprocess.Popen([program, "--camera", "synthetic", "--screen", "540x960", "--data-dir", data],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = window_of(run.pid)
        time.sleep(3)  # start-up and the first second of frames
        still = percent_over(run.pid)
        # The Camera button of the home screen, in window pixels.
        subprocess.run(["xdotool", "mousemove", "--window", window, "270", "413", "click", "1"], check=True)
        time.sleep(3)  # the screen change, then the calm frame rate once input stops
        live = percent_over(run.pid)
        return still, live
    finally:
        run.terminate()
        run.wait()
        shutil.rmtree(data, ignore_errors=True)

results = [[] for _ in programs]
for round in range(rounds):
    order = range(len(programs)) if round % 2 == 0 else reversed(range(len(programs)))
    for i in order:
        results[i].append(measure(programs[i]))
    print(f"round {round + 1} of {rounds}: " + "; ".join(
        f"{p}: still {r[-1][0]:.1f} %, live {r[-1][1]:.1f} %" for p, r in zip(programs, results)), file=sys.stderr)

def summary(values):
    return f"{statistics.median(values):.1f} % ({min(values):.1f}-{max(values):.1f})"
for program, rows in zip(programs, results):
    print(f"{program}: still {summary([r[0] for r in rows])}, live {summary([r[1] for r in rows])} of a core")
if len(programs) == 2:
    for name, column in (("still", 0), ("live", 1)):
        ratios = [b[column] / a[column] for a, b in zip(*results) if a[column] > 0]
        if ratios:
            print(f"{name}: second / first {statistics.median(ratios):.2f} ({min(ratios):.2f}-{max(ratios):.2f})")
print(f"{rounds} rounds of {seconds:g} s per state; load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
PY
