#!/usr/bin/env bash
# Our 3D-LUT grade next to its peers on the same 1080x1080 RGBA8 camera-like
# frame and the same non-trivial 33-point .cube look (bench_lut writes both):
# ffmpeg's lut3d filter with tetrahedral interpolation on one thread and on
# every core, and an OpenColorIO CPU processor (tetrahedral set explicitly;
# its default is linear) on one thread. Ours runs on the dispatcher's SIMD
# target and pinned to AVX2. Prints ms per frame, Mpx/s, their time over ours,
# and the largest channel difference from our picture.
#
# Every figure is measured in ROUNDS interleaved rounds (default 5), each
# timing every peer and ours once, so a loaded machine weighs on all alike;
# the table shows medians, and each ratio is the median of the per-round
# ratios with their range. ffmpeg is timed on 100 frames of rawvideo, less the
# same run through the null filter, so reading and writing frames does not
# count; OpenColorIO and ours in-process, best of a few frames per round.
# The peers are installed here when missing and never used by the app. Builds
# nothing: build bench_lut first.
#
#   [ROUNDS=N] bench/lut_vs_peers.sh [BUILD_DIR]     (default: build)
set -euo pipefail

build_dir=${1:-build}
bench="$build_dir/bench/bench_lut"
if [[ ! -x $bench ]]; then
  echo "no $bench; build it with: cmake --build $build_dir --target bench_lut" >&2
  exit 1
fi

source "$(dirname "$0")/peers/peers.sh"
[[ -x /usr/bin/ffmpeg ]] || install_missing ffmpeg

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --write-inputs="$work"
side=1080 frames=100 cores=$(nproc)
megapixels=$(awk -v s=$side 'BEGIN { print s * s / 1e6 }')

build_ocio_peer "$work/peer"

now_ns() { date +%s%N; }
ffmpeg_ms() {  # FILTER THREAD_OPTIONS...: one whole run over $frames frames, per frame
  local filter=$1 start end
  shift
  start=$(now_ns)
  ffmpeg -nostdin -loglevel error "$@" -f rawvideo -pix_fmt rgba -s ${side}x${side} -stream_loop $((frames - 1)) \
    -i "$work/frame.rgba" -vf "$filter" -f rawvideo -pix_fmt rgba -y /dev/null
  end=$(now_ns)
  awk -v us=$(((end - start) / 1000)) -v n=$frames 'BEGIN { printf "%.3f", us / 1000 / n }'
}
lut3d="lut3d=file=$work/look.cube:interp=tetrahedral"
ffmpeg_net_ms() {  # THREAD_OPTIONS...: per frame, less the pass-through
  local graded plain
  graded=$(ffmpeg_ms "$lut3d" "$@")
  plain=$(ffmpeg_ms null "$@")
  awk -v g="$graded" -v p="$plain" 'BEGIN { printf "%.3f", g - p }'
}
ffmpeg -nostdin -loglevel error -f rawvideo -pix_fmt rgba -s ${side}x${side} -i "$work/frame.rgba" -vf "$lut3d" \
  -f rawvideo -pix_fmt rgba -y "$work/ffmpeg.rgba"
"$work/peer" ocio "$work/look.cube" "$work/frame.rgba" $side $side "$work/ocio.rgba" >/dev/null
ffmpeg_diff=$("$work/peer" diff "$work/ours.rgba" "$work/ffmpeg.rgba")
ocio_diff=$("$work/peer" diff "$work/ours.rgba" "$work/ocio.rgba")

# Ours: bench_lut's 33-point grade on the dispatcher's target and on AVX2, on
# one thread and on every core, and the thread pool's cost of an empty batch.
ours_filter="^BM_Grade/lut:33/threads:(1|$cores)/|^BM_GradeOnTarget/avx2/lut:33/threads:1/|^BM_EmptyBatch"
ours_ms() {  # CSV BENCHMARK_NAME: best of the file's repetitions
  awk -F, -v name="\"$2\"" '
    $1 == name {
      ms = $3; if ($5 == "us") ms /= 1000; if ($5 == "ns") ms /= 1e6
      if (best == "" || ms < best) best = ms
    }
    END { printf "%.4f", best }' "$1"
}
dispatched=$("$bench" --benchmark_filter='^BM_EmptyBatch' --benchmark_min_time=0.01 2>&1 | awk '/^grade_target:/ { print $2 }')

rounds=${ROUNDS:-5}
: >"$work/rounds"
for round in $(seq "$rounds"); do
  f1=$(ffmpeg_net_ms -threads 1 -filter_threads 1)
  fall=$(ffmpeg_net_ms -filter_threads "$cores")
  ocio=$("$work/peer" ocio "$work/look.cube" "$work/frame.rgba" $side $side "$work/ocio.rgba" 5)
  "$bench" --benchmark_filter="$ours_filter" --benchmark_repetitions=3 --benchmark_min_time=0.1 \
    --benchmark_format=csv 2>/dev/null >"$work/ours.csv"
  one=$(ours_ms "$work/ours.csv" BM_Grade/lut:33/threads:1/real_time)
  all=$(ours_ms "$work/ours.csv" "BM_Grade/lut:33/threads:$cores/real_time")
  avx2=$(ours_ms "$work/ours.csv" BM_GradeOnTarget/avx2/lut:33/threads:1/real_time)
  batch=$(ours_ms "$work/ours.csv" BM_EmptyBatch/real_time)
  echo "$f1 $fall $ocio $one $all $avx2 $batch" >>"$work/rounds"
  echo "round $round of $rounds: ffmpeg $f1 / $fall ms, OpenColorIO $ocio ms, ours $one / $all ms, AVX2 $avx2 ms" >&2
done

# Columns of $work/rounds: 1 ffmpeg one, 2 ffmpeg all, 3 OpenColorIO, 4 ours one, 5 ours all, 6 ours AVX2, 7 batch.
stats() {  # THEIR_COLUMN OUR_COLUMN: "their_median our_median ratio_median ratio_min ratio_max"
  python3 - "$work/rounds" "$1" "$2" <<'PY'
import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
theirs, ours = int(sys.argv[2]) - 1, int(sys.argv[3]) - 1
ratios = [r[theirs] / r[ours] for r in rows]
print(statistics.median(r[theirs] for r in rows), statistics.median(r[ours] for r in rows),
      statistics.median(ratios), min(ratios), max(ratios))
PY
}
row() {  # NAME THREADS OURS_LABEL MAX_DIFF THEIR_COLUMN OUR_COLUMN
  read -r theirs ours ratio low high < <(stats "$5" "$6")
  awk -v name="$1" -v threads="$2" -v label="$3" -v diff="$4" -v ms="$theirs" -v o="$ours" -v r="$ratio" \
      -v lo="$low" -v hi="$high" -v mpx="$megapixels" 'BEGIN {
    printf "%-26s %7s %9.3f %9.1f   %-10s %9.3f %9.1f %7.1fx (%.1f-%.1f) %8s\n",
           name, threads, ms, mpx / ms * 1000, label, o, mpx / o * 1000, r, lo, hi, diff }'
}
echo "1080x1080 RGBA8, 33-point look, $cores cores, $rounds interleaved rounds (medians);" \
  "dispatched target $dispatched; 'vs ours' = their time / ours, median (range) of rounds"
printf '%-26s %7s %9s %9s   %-10s %9s %9s %8s %11s %8s\n' peer threads ms/frame Mpx/s ours ours_ms ours_Mpx/s \
  "vs ours" "" max_diff
# The AVX2 rows only when the dispatcher chose another target.
row "ffmpeg lut3d tetrahedral" 1 "$dispatched" "$ffmpeg_diff" 1 4
[[ $dispatched == AVX2 ]] || row "ffmpeg lut3d tetrahedral" 1 AVX2 "$ffmpeg_diff" 1 6
row "ffmpeg lut3d tetrahedral" "$cores" "$dispatched" "$ffmpeg_diff" 2 5
row "OpenColorIO CPU tetra" 1 "$dispatched" "$ocio_diff" 3 4
[[ $dispatched == AVX2 ]] || row "OpenColorIO CPU tetra" 1 AVX2 "$ocio_diff" 3 6
read -r one all scaling _ _ < <(stats 4 5)
read -r batch _ _ _ _ < <(stats 7 7)
awk -v one="$one" -v all="$all" -v s="$scaling" -v cores="$cores" -v batch="$batch" 'BEGIN {
  printf "ours: %.1fx faster on %d cores than on one (%.2f x cores); an empty batch of the pool takes %.1f us\n",
         s, cores, s / cores, batch * 1000 }'
