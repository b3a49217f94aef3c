#!/usr/bin/env bash
# The camera screen's whole frame (1080x1920: camera picture, grade over the
# 1080x1080 window, strip, buttons, texts; bench_camera_screen, every frame
# with a new camera picture) next to two peers measured in the same run: a
# memcpy of the framebuffer (the floor of any frame) and ffmpeg's lut3d
# filter, tetrahedral, on every core, grading the 1080x1080 window alone
# (bench_lut writes the frame and the look). Prints medians of ROUNDS
# interleaved rounds (default 5), each ratio the median of the per-round
# ratios with their range; the SIMD targets the
# dispatcher chose come from the benchmark's context. ffmpeg is installed
# when missing (never used by the app) and timed on 100 frames of rawvideo,
# less the same run through the null filter. Builds nothing: build
# bench_camera_screen and bench_lut first.
#
#   [ROUNDS=N] bench/frame_vs_peers.sh [BUILD_DIR]     (default: build)
set -euo pipefail

build_dir=${1:-build}
frame_bench="$build_dir/bench/bench_camera_screen" lut_bench="$build_dir/bench/bench_lut"
for program in "$frame_bench" "$lut_bench"; do
  if [[ ! -x $program ]]; then
    echo "no $program; build it with: cmake --build $build_dir --target $(basename "$program")" >&2
    exit 1
  fi
done
if [[ ! -x /usr/bin/ffmpeg ]]; then
  echo "installing ffmpeg" >&2
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq ffmpeg >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$lut_bench" --write-inputs="$work"
side=1080 frames=100 cores=$(nproc)

now_ns() { date +%s%N; }
ffmpeg_ms() {  # FILTER: one whole run over $frames frames on every core, per frame
  local start end
  start=$(now_ns)
  ffmpeg -nostdin -loglevel error -filter_threads "$cores" -f rawvideo -pix_fmt rgba -s ${side}x${side} \
    -stream_loop $((frames - 1)) -i "$work/frame.rgba" -vf "$1" -f rawvideo -pix_fmt rgba -y /dev/null
  end=$(now_ns)
  awk -v us=$(((end - start) / 1000)) -v n=$frames 'BEGIN { printf "%.4f", us / 1000 / n }'
}
ffmpeg_net_ms() {  # per frame, less the pass-through
  local graded plain
  graded=$(ffmpeg_ms "lut3d=file=$work/look.cube:interp=tetrahedral")
  plain=$(ffmpeg_ms null)
  awk -v g="$graded" -v p="$plain" 'BEGIN { printf "%.4f", g - p }'
}
ours_ms() {  # CSV BENCHMARK_NAME [COLUMN]: the best of the file's repetitions, of the mean or of a counter in ms
  awk -F, -v name="\"$2\"" -v column="${3:-}" '
    NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "\"" column "\"") at = i }
    $1 == name {
      if (at) ms = $at
      else { ms = $3; if ($5 == "us") ms /= 1000; if ($5 == "ns") ms /= 1e6 }
      if (best == "" || ms < best) best = ms
    }
    END { printf "%.4f", best }' "$1"
}
targets=$("$frame_bench" --benchmark_filter='^BM_MemcpyFramebuffer' --benchmark_min_time=0.01 2>&1 |
  awk '/^(raster|grade)_target:/ { printf "%s %s ", $1, $2 }')

rounds=${ROUNDS:-5}
: >"$work/rounds"
for round in $(seq "$rounds"); do
  peer=$(ffmpeg_net_ms)
  "$frame_bench" --benchmark_filter='^BM_(CameraScreenFrame|MemcpyFramebuffer)/' --benchmark_repetitions=3 \
    --benchmark_min_time=0.2 --benchmark_format=csv 2>/dev/null >"$work/ours.csv"
  one=$(ours_ms "$work/ours.csv" BM_CameraScreenFrame/threads:1/fps:30/real_time)
  all=$(ours_ms "$work/ours.csv" BM_CameraScreenFrame/threads:0/fps:30/real_time)
  one60=$(ours_ms "$work/ours.csv" BM_CameraScreenFrame/threads:1/fps:60/real_time)
  all60=$(ours_ms "$work/ours.csv" BM_CameraScreenFrame/threads:0/fps:60/real_time)
  copy=$(ours_ms "$work/ours.csv" BM_MemcpyFramebuffer/real_time)
  one_median=$(ours_ms "$work/ours.csv" BM_CameraScreenFrame/threads:1/fps:30/real_time median_ms)
  all_median=$(ours_ms "$work/ours.csv" BM_CameraScreenFrame/threads:0/fps:30/real_time median_ms)
  echo "$one $all $copy $peer $one60 $all60 $one_median $all_median" >>"$work/rounds"
  echo "round $round of $rounds: frame $one ms on one thread, $all ms on $cores" \
    "(stepped at 60: $one60, $all60); memcpy $copy ms; ffmpeg $peer ms" >&2
done

# Columns of $work/rounds: 1 frame on one thread, 2 frame on all cores, 3 memcpy, 4 ffmpeg on all cores,
# 5 and 6 the frame on one thread and on all cores stepped at 60 per second, half of them drawing nothing,
# 7 and 8 the median frame on one thread and on all cores (1 and 2 are means).
python3 - "$work/rounds" "$cores" "$targets" <<'PY'
import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
cores, targets = int(sys.argv[2]), sys.argv[3]
median = lambda column: statistics.median(r[column] for r in rows)
def ratio(name, top, bottom, goal):
    values = [r[top] / r[bottom] for r in rows]
    print(f"{name:44s} {statistics.median(values):7.2f}  ({min(values):.2f}-{max(values):.2f})   goal {goal}")
print(f"camera-screen frame 1080x1920, {cores} cores, {len(rows)} interleaved rounds (medians); {targets}")
print(f"frame on one thread {median(0):.2f} ms, on {cores} cores {median(1):.2f} ms; "
      f"memcpy of the framebuffer {median(2):.3f} ms; ffmpeg lut3d on the 1080x1080 window, {cores} cores, {median(3):.2f} ms")
print(f"{'ratio':44s} {'median':>7s}  (range)")
ratio("frame, one thread / memcpy", 0, 2, "at most 20")
ratio(f"frame, {cores} cores / ffmpeg lut3d window, {cores} cores", 1, 3, "at most 0.25")
def scaling(name, one, all, goal):
    values = [r[one] / r[all] / cores for r in rows]
    print(f"{name:44s} {statistics.median(values):7.2f}  ({min(values):.2f}-{max(values):.2f})   {goal}")
scaling("scaling (one thread / all cores) / cores", 0, 1, "goal at least 0.7")
scaling("the same, of the median frames", 6, 7, "")
scaling("the same, stepped at 60 per second", 4, 5, "")
PY
