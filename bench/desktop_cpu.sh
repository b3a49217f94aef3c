#!/usr/bin/env bash
# The desktop window's CPU use under Xvfb with the synthetic camera, at 540x960:
# "still" on the home screen nobody touches, "live" on the camera screen (the
# Camera button clicked with xdotool). CPU is the process's user + system time
# over MEASURE_SECONDS (default 10) of wall time, in % of one core; beside it the same
# for the Xvfb server this script starts, which does the window's share of showing the
# picture (a desktop's display server would). With two programs,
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

def parent_of(pid):
    return int(open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()[1])

def our_display_server():
    # xvfb-run starts Xvfb beside the shell that runs this script; none when DISPLAY was given.
    starter = parent_of(os.getppid())
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                stat = open(f"/proc/{entry}/stat").read()
            except OSError:
                continue
            if stat.split(" (", 1)[1].startswith("Xvfb)") and parent_of(int(entry)) == starter:
                return int(entry)
    return None

server = our_display_server()

def percent_over(pid):
    """The program's and the display server's CPU over the measuring time, in % of a core."""
    start_cpu, start_server, start = cpu_seconds(pid), cpu_seconds(server) if server else 0, time.monotonic()
    time.sleep(seconds)
    wall = time.monotonic() - start
    return (100 * (cpu_seconds(pid) - start_cpu) / wall,
            100 * (cpu_seconds(server) - start_server) / wall if server else float("nan"))

def window_of(pid, program):
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               capture_output=True, text=True).stdout.split()
        if found:
            return found[0]
        time.sleep(0.1)
    sys.exit(f"{program}: no window appeared in 10 s")

def measure(program):
    data = tempfile.mkdtemp(prefix="vistora-desktop-cpu-")
    run = subprocess.Popen([program, "--camera", "synthetic", "--screen", "540x960", "--data-dir", data],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = window_of(run.pid, program)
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
        f"{p}: still {r[-1][0][0]:.1f} %, live {r[-1][1][0]:.1f} % (server {r[-1][1][1]:.1f} %)"
        for p, r in zip(programs, results)), file=sys.stderr)

def summary(values):
    return f"{statistics.median(values):.1f} % ({min(values):.1f}-{max(values):.1f})"
# Columns: the program still and live, the display server still and live.
columns = (("still", 0, 0), ("live", 1, 0), ("server still", 0, 1), ("server live", 1, 1))
for program, rows in zip(programs, results):
    print(f"{program}: " + ", ".join(f"{name} {summary([r[state][who] for r in rows])}"
                                     for name, state, who in columns if server or who == 0) + " of a core")
if len(programs) == 2:
    for name, state, who in columns:
        ratios = [b[state][who] / a[state][who] for a, b in zip(*results) if a[state][who] > 0]
        if ratios:
            print(f"{name}: second / first {statistics.median(ratios):.2f} ({min(ratios):.2f}-{max(ratios):.2f})")
print(f"{rounds} rounds of {seconds:g} s per state; load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
PY
