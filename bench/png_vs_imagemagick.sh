#!/usr/bin/env bash
# Our PNG encoder next to ImageMagick's `convert` with its defaults, on the same frames
# (bench_png makes them): the camera-like frames and a noise-like one. Time and file size
# of each, and the ratios. Ours is the in-process encode, on every core and on one
# thread; ImageMagick's the whole `convert` run, since that is what a user of it waits
# for. ROUNDS interleaved rounds (default 5) each time every encode once, so a loaded
# machine weighs on both alike; times are medians, and each time ratio is the median of
# the per-round ratios with their range. Builds nothing: build bench_png first.
#
#   [ROUNDS=N] bench/png_vs_imagemagick.sh [BUILD_DIR]     (default: build)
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
frames=(1080x1080_n1 1080x1920_n1 1080x1080_n6)

now_ns() { date +%s%N; }
convert_ms() {  # frame.ppm out.png
  local start end
  start=$(now_ns)
  "$convert" "$1" "$2"
  end=$(now_ns)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.2f", ns / 1e6 }'
}

rounds=${ROUNDS:-5}
: >"$work/rounds"
for round in $(seq "$rounds"); do
  "$bench" --benchmark_filter='BM_Encode_ours' --benchmark_min_time=0.05 --benchmark_format=csv 2>/dev/null \
    >"$work/ours.csv"
  for frame in "${frames[@]}"; do
    im_ms=$(convert_ms "$work/frame_$frame.ppm" "$work/im_$frame.png")
    size=${frame%_n*} noise=${frame#*_n}
    # CSV columns: name, iterations, real_time, cpu_time, time_unit, ..., bytes (last).
    for threads in 0 1; do
      awk -F, -v name="\"BM_Encode_ours/w:${size%x*}/h:${size#*x}/threads:$threads/noise:$noise/real_time\"" \
          -v key="$frame $threads" -v im_ms="$im_ms" '
        $1 == name {
          ms = $3; if ($5 == "us") ms /= 1000; if ($5 == "ns") ms /= 1e6
          print key, ms, $NF, im_ms
        }' "$work/ours.csv" >>"$work/rounds"
    done
  done
  echo "round $round of $rounds done" >&2
done

printf '%-14s %-10s %9s %10s %9s %10s %22s %10s\n' frame ours ours_ms ours_bytes im_ms im_bytes \
  "time_ratio (range)" size_ratio
for frame in "${frames[@]}"; do
  im_bytes=$(stat -c %s "$work/im_$frame.png")
  for threads in 0 1; do
    python3 - "$work/rounds" "$frame" "$threads" "$im_bytes" <<'PY'
import statistics, sys
path, frame, threads, im_bytes = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
rows = [l.split() for l in open(path) if l.split()[:2] == [frame, threads]]
ours = [float(r[2]) for r in rows]; im = [float(r[4]) for r in rows]; ours_bytes = int(float(rows[0][3]))
ratios = [o / i for o, i in zip(ours, im)]
label = "all cores" if threads == "0" else "one thread"
print("%-14s %-10s %9.1f %10d %9.1f %10d %8.3f (%.3f-%.3f) %10.3f" % (frame, label, statistics.median(ours),
      ours_bytes, statistics.median(im), im_bytes, statistics.median(ratios), min(ratios), max(ratios),
      ours_bytes / im_bytes))
PY
  done
done
echo "frames: WxH_nN has sensor noise of N levels; goal: time_ratio <= 0.25 and size_ratio <= 1.20"
