#!/usr/bin/env bash
# Our PNG encoder next to ImageMagick's `convert` with its defaults, on the same
# camera-like frames (bench_png makes them): time and file size of each, and the ratios.
# Ours is the in-process encode; ImageMagick's the whole `convert` run, best of 3, since
# that is what a user of it waits for. Builds nothing: build bench_png first.
#
#   bench/png_vs_imagemagick.sh [BUILD_DIR]     (default: build)
set -euo pipefail

build_dir=${1:-build}
bench="$build_dir/bench/bench_png"
if [[ ! -x $bench ]]; then
  echo "no $bench; build it with: cmake --build $build_dir --target bench_png" >&2
  exit 1
fi

# Debian's ImageMagick, by full path: /usr/local/bin may hold something else named convert.
convert=/usr/bin/convert
if ! "$convert" -version 2>/dev/null | grep -q ImageMagick; then
  echo "installing imagemagick" >&2
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq imagemagick >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --write-frames="$work"
"$bench" --benchmark_filter='BM_Encode_ours' --benchmark_format=csv 2>/dev/null >"$work/ours.csv"

now_ns() { date +%s%N; }
best_convert_ms() {  # frame.ppm out.png
  local best=""
  for _ in 1 2 3; do
    local start end ms
    start=$(now_ns)
    "$convert" "$1" "$2"
    end=$(now_ns)
    ms=$(((end - start) / 1000000))
    [[ -z $best || $ms -lt $best ]] && best=$ms
  done
  echo "$best"
}

printf '%-10s %-18s %9s %10s %9s %10s %11s %11s\n' frame ours ours_ms ours_bytes im_ms im_bytes time_ratio size_ratio
for size in 1080x1080 1080x1920; do
  im_ms=$(best_convert_ms "$work/frame_$size.ppm" "$work/im_$size.png")
  im_bytes=$(stat -c %s "$work/im_$size.png")
  width=${size%x*} height=${size#*x}
  for threads in 0 1; do
    label="all cores"
    [[ $threads == 1 ]] && label="one thread"
    # CSV columns: name, iterations, real_time, cpu_time, time_unit, ..., bytes (last).
    awk -F, -v name="\"BM_Encode_ours/w:$width/h:$height/threads:$threads/real_time\"" \
        -v size="$size" -v label="$label" -v im_ms="$im_ms" -v im_bytes="$im_bytes" '
      $1 == name {
        ms = $3; if ($5 == "us") ms /= 1000; if ($5 == "ns") ms /= 1e6
        printf "%-10s %-18s %9.1f %10d %9d %10d %11.3f %11.3f\n", size, label, ms, $NF, im_ms, im_bytes, ms / im_ms, $NF / im_bytes
      }' "$work/ours.csv"
  done
done
echo "goal: time_ratio <= 0.25 and size_ratio <= 1.20"
