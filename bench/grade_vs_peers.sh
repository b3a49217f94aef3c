#!/usr/bin/env bash
# `vistora grade` next to the tools people grade folders with, on the same 50
# pictures of 4000x3000 JPEG and the same look (Casual, exported by
# `vistora looks --export`): ffmpeg's lut3d filter (tetrahedral, its default
# threads) and ImageMagick's -hald-clut (one convert per picture, OpenMP on
# every core), all writing JPEG at about quality 90 (ffmpeg has no IJG quality:
# -q:v 3 gives files of about the same size). Prints seconds per run, pictures
# per second, each peer's time over ours, peak RSS, and our RSS over one decoded
# picture and the program's base.
#
# Every figure is measured in ROUNDS interleaved rounds (default 3), each timing
# every tool once, so a loaded machine weighs on all alike; the table shows
# medians, and each ratio is the median of the per-round ratios with their range.
# The peers are installed here when missing and never used by the app.
#
#   [ROUNDS=N] [PICTURES=N] [VISTORA=PROGRAM] bench/grade_vs_peers.sh [BUILD_DIR]     (default: build)
set -euo pipefail

build_dir=${1:-build}
vistora=${VISTORA:-$build_dir/hosts/vistora}  # or an installed one
if [[ ! -x $vistora ]]; then
  echo "no $vistora; build it with: cmake --build $build_dir --target vistora" >&2
  exit 1
fi
source "$(dirname "$0")/peers/peers.sh"
[[ -x /usr/bin/ffmpeg ]] || install_missing ffmpeg
[[ -x /usr/bin/convert ]] || install_missing imagemagick
[[ -x /usr/bin/time ]] || install_missing time
convert=/usr/bin/convert

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pictures=${PICTURES:-50} rounds=${ROUNDS:-3}
mkdir -p "$work/in"
# Camera-like pictures: detail and sensor noise, so the codecs do real work.
ffmpeg -nostdin -loglevel error -f lavfi -i "testsrc2=size=4000x3000:rate=25,noise=alls=12:allf=t:all_seed=7" \
  -frames:v "$pictures" -q:v 3 "$work/in/%03d.jpg"
"$vistora" looks --export Casual "$work" >/dev/null
"$convert" hald:8 "$work/hald.png"
"$vistora" grade --look Casual "$work/hald.png" >/dev/null  # the look as a Hald CLUT: hald-casual.png
# The program's base: one run over a one-pixel picture.
"$convert" -size 1x1 xc:grey "$work/dot.png"
base_kb=$(/usr/bin/time -f %M "$vistora" grade --look Casual -o "$work/dot-out" "$work/dot.png" 2>&1 >/dev/null)

timed() {  # OUT_DIR COMMAND...: prints "seconds peak_kb"
  local out=$1
  shift
  rm -rf "$out" && mkdir -p "$out"
  /usr/bin/time -f "%e %M" "$@" 2>&1 >/dev/null | tail -1
}
ours() { "$vistora" grade --look Casual --quality 90 -o "$work/ours" "$work/in"; }
peer_ffmpeg() {
  ffmpeg -nostdin -loglevel error -i "$work/in/%03d.jpg" -vf "lut3d=file=$work/casual.cube:interp=tetrahedral" \
    -q:v 3 "$work/ffmpeg/%03d.jpg"
}
peer_magick() {
  local picture
  for picture in "$work"/in/*.jpg; do
    "$convert" "$picture" "$work/hald-casual.png" -hald-clut -quality 90 "$work/magick/$(basename "$picture")"
  done
}
export -f ours peer_ffmpeg peer_magick
export vistora work convert

: >"$work/rounds"
for round in $(seq "$rounds"); do
  read -r o_s o_kb < <(timed "$work/ours" bash -c ours)
  read -r f_s f_kb < <(timed "$work/ffmpeg" bash -c peer_ffmpeg)
  read -r m_s m_kb < <(timed "$work/magick" bash -c peer_magick)
  echo "$o_s $f_s $m_s $o_kb $f_kb $m_kb" >>"$work/rounds"
  echo "round $round of $rounds: ours $o_s s, ffmpeg $f_s s, ImageMagick $m_s s" >&2
done
sizes=$(for d in ours ffmpeg magick; do du -sm "$work/$d" | cut -f1; done | tr '\n' ' ')
cpu=$(lscpu 2>/dev/null | sed -n 's/^Model name: *//p' | head -1)
target=unknown  # the grade kernel's SIMD target, as bench_lut reports it when it is built
if [[ -x $build_dir/bench/bench_lut ]]; then
  target=$("$build_dir/bench/bench_lut" --benchmark_filter='^BM_EmptyBatch' --benchmark_min_time=0.01 2>&1 |
    awk '/^grade_target:/ { print $2 }')
fi
echo "CPU: ${cpu:-unknown}; the grade's SIMD target: $target"

python3 - "$work/rounds" "$pictures" "$base_kb" "$(nproc)" $sizes <<'PY'
import statistics, sys
rows = [list(map(float, line.split())) for line in open(sys.argv[1])]
pictures, base_kb, cores = int(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
sizes = sys.argv[5:8]
med = lambda c: statistics.median(r[c] for r in rows)
print(f"{pictures} JPEGs of 4000x3000 in, JPEG ~q90 out, look Casual; {cores} cores; "
      f"{len(rows)} interleaved rounds (medians); 'vs ours' = their time / ours, median (range) of rounds")
print(f"{'tool':<28} {'s/run':>7} {'pict/s':>7} {'vs ours':>17} {'peak RSS MB':>12} {'out MB':>7}")
for name, c, size in (("vistora grade", 0, sizes[0]), ("ffmpeg lut3d tetrahedral", 1, sizes[1]),
                      ("ImageMagick -hald-clut", 2, sizes[2])):
    ratios = [r[c] / r[0] for r in rows]
    vs = "" if c == 0 else f"{statistics.median(ratios):5.1f}x ({min(ratios):.1f}-{max(ratios):.1f})"
    print(f"{name:<28} {med(c):7.2f} {pictures / med(c):7.1f} {vs:>17} {med(c + 3) / 1024:12.0f} {size:>7}")
decoded_kb = 4000 * 3000 * 4 / 1024
print(f"our peak RSS: {(med(3) - base_kb) / decoded_kb:.1f} decoded pictures over the program's base "
      f"({base_kb / 1024:.0f} MB); one decoded picture is {decoded_kb / 1024:.0f} MB")
PY
