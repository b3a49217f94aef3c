#!/usr/bin/env bash
# Our 3D-LUT grade next to its peers on the same 1080x1080 RGBA8 camera-like
# frame and the same non-trivial 33-point .cube look (bench_lut writes both):
# ffmpeg's lut3d filter with tetrahedral interpolation on one thread and on
# every core, and an OpenColorIO CPU processor (tetrahedral set explicitly;
# its default is linear) on one thread. Prints ms per frame, Mpx/s, our speed
# over theirs, and the largest channel difference from our picture.
#
# ffmpeg is timed on 100 frames of rawvideo, less the same run through the
# null filter, so reading and writing frames does not count; OpenColorIO and
# ours in-process, best of several. The peers are installed here when missing
# and never used by the app. Builds nothing: build bench_lut first.
#
#   bench/lut_vs_peers.sh [BUILD_DIR]     (default: build)
set -euo pipefail

build_dir=${1:-build}
bench="$build_dir/bench/bench_lut"
if [[ ! -x $bench ]]; then
  echo "no $bench; build it with: cmake --build $build_dir --target bench_lut" >&2
  exit 1
fi

install_missing() {  # package...
  echo "installing $*" >&2
  local sudo=""
  [[ $(id -u) -ne 0 ]] && sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq "$@" >/dev/null
}
[[ -x /usr/bin/ffmpeg ]] || install_missing ffmpeg
[[ -f /usr/include/OpenColorIO/OpenColorIO.h ]] || install_missing libopencolorio-dev pkg-config g++

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --write-inputs="$work"
side=1080 frames=100 cores=$(nproc)
megapixels=$(awk -v s=$side 'BEGIN { print s * s / 1e6 }')

# The OpenColorIO peer, and a byte comparison of two RGBA pictures.
cat >"$work/peer.cpp" <<'CPP'
#include <OpenColorIO/OpenColorIO.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace OCIO = OCIO_NAMESPACE;

static std::vector<unsigned char> readAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "diff" && argc == 4) {  // diff A B: the largest RGB difference
    const auto a = readAll(argv[2]), b = readAll(argv[3]);
    if (a.size() != b.size() || a.empty()) return 1;
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (i % 4 != 3) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    std::printf("%d\n", worst);
    return 0;
  }
  if (mode != "ocio" || argc != 6) return 2;  // ocio CUBE FRAME SIDE OUT: prints best ms per frame
  const long side = std::atol(argv[4]);
  std::vector<unsigned char> in = readAll(argv[3]), out(in.size());
  if (in.size() != std::size_t(side * side * 4)) return 1;
  OCIO::FileTransformRcPtr file = OCIO::FileTransform::Create();
  file->setSrc(argv[2]);
  file->setInterpolation(OCIO::INTERP_TETRAHEDRAL);
  OCIO::ConstCPUProcessorRcPtr cpu = OCIO::Config::CreateRaw()->getProcessor(file)->getOptimizedCPUProcessor(
      OCIO::BIT_DEPTH_UINT8, OCIO::BIT_DEPTH_UINT8, OCIO::OPTIMIZATION_DEFAULT);
  const auto rgba8 = [&](std::vector<unsigned char>& pixels) {
    return OCIO::PackedImageDesc(pixels.data(), side, side, OCIO::CHANNEL_ORDERING_RGBA, OCIO::BIT_DEPTH_UINT8, 1, 4,
                                 side * 4);
  };
  OCIO::PackedImageDesc source = rgba8(in), target = rgba8(out);
  double best = 1e30;
  for (int run = 0; run < 20; ++run) {
    const auto start = std::chrono::steady_clock::now();
    cpu->apply(source, target);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  std::ofstream(argv[5], std::ios::binary)
      .write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  std::printf("%.3f\n", best);
  return 0;
}
CPP
g++ -O2 -std=c++17 "$work/peer.cpp" -o "$work/peer" $(pkg-config --cflags --libs OpenColorIO)

now_ns() { date +%s%N; }
ffmpeg_ms() {  # FILTER THREAD_OPTIONS...: best of 3 whole runs over $frames frames
  local filter=$1 best=""
  shift
  for _ in 1 2 3; do
    local start end
    start=$(now_ns)
    ffmpeg -nostdin -loglevel error "$@" -f rawvideo -pix_fmt rgba -s ${side}x${side} -stream_loop $((frames - 1)) \
      -i "$work/frame.rgba" -vf "$filter" -f rawvideo -pix_fmt rgba -y /dev/null
    end=$(now_ns)
    best=$(awk -v b="$best" -v t=$(((end - start) / 1000)) 'BEGIN { print (b == "" || t < b) ? t : b }')
  done
  awk -v us="$best" -v n=$frames 'BEGIN { printf "%.3f", us / 1000 / n }'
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

ffmpeg_one=$(ffmpeg_net_ms -threads 1 -filter_threads 1)
ffmpeg_all=$(ffmpeg_net_ms -filter_threads "$cores")
ocio_one=$("$work/peer" ocio "$work/look.cube" "$work/frame.rgba" $side "$work/ocio.rgba")
ffmpeg_diff=$("$work/peer" diff "$work/ours.rgba" "$work/ffmpeg.rgba")
ocio_diff=$("$work/peer" diff "$work/ours.rgba" "$work/ocio.rgba")

# Ours: bench_lut's 33-point grade, best of 5, on one thread and on every
# core, and the thread pool's cost of an empty batch.
"$bench" --benchmark_filter="BM_Grade/lut:33/threads:(1|$cores)/|BM_EmptyBatch" --benchmark_repetitions=5 \
  --benchmark_format=csv 2>/dev/null >"$work/ours.csv"
ours_ms() {  # BENCHMARK_NAME
  awk -F, -v name="\"$1\"" '
    $1 == name {
      ms = $3; if ($5 == "us") ms /= 1000; if ($5 == "ns") ms /= 1e6
      if (best == "" || ms < best) best = ms
    }
    END { printf "%.3f", best }' "$work/ours.csv"
}
ours_one=$(ours_ms BM_Grade/lut:33/threads:1/real_time)
ours_all=$(ours_ms "BM_Grade/lut:33/threads:$cores/real_time")
batch=$(ours_ms BM_EmptyBatch/real_time)

row() {  # NAME THREADS MS OURS_MS MAX_DIFF
  awk -v name="$1" -v threads="$2" -v ms="$3" -v ours="$4" -v diff="$5" -v mpx="$megapixels" 'BEGIN {
    printf "%-26s %7s %9.3f %9.1f %9.3f %9.1f %8.1fx %8s\n",
           name, threads, ms, mpx / ms * 1000, ours, mpx / ours * 1000, ms / ours, diff }'
}
echo "1080x1080 RGBA8, 33-point look, $cores cores; 'vs ours' = their time / our time"
printf '%-26s %7s %9s %9s %9s %9s %9s %8s\n' peer threads ms/frame Mpx/s ours_ms ours_Mpx/s "vs ours" max_diff
row "ffmpeg lut3d tetrahedral" 1 "$ffmpeg_one" "$ours_one" "$ffmpeg_diff"
row "ffmpeg lut3d tetrahedral" "$cores" "$ffmpeg_all" "$ours_all" "$ffmpeg_diff"
row "OpenColorIO CPU tetra" 1 "$ocio_one" "$ours_one" "$ocio_diff"
awk -v one="$ours_one" -v all="$ours_all" -v cores="$cores" -v batch="$batch" 'BEGIN {
  printf "ours: %.1fx faster on %d cores than on one (%.2f x cores); an empty batch of the pool takes %.3f ms\n",
         one / all, cores, one / all / cores, batch }'
