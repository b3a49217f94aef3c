#!/usr/bin/env bash
# Do other tools read our exported looks as we grade with them? Exports every
# look with `vistora looks --export all`, grades one test picture (detail, a
# colour sweep and grey ramps, 1024x768 PNG) with each look through
# `vistora grade`, through ffmpeg's lut3d (tetrahedral) and through an
# OpenColorIO CPU processor (tetrahedral set explicitly; its default is
# linear), and prints the largest channel difference from ours per peer over
# all looks. Exits 1 when a peer is off by more than one step anywhere.
#
#   [VISTORA=PROGRAM] bench/cube_export_vs_peers.sh [BUILD_DIR]     (default: build)
set -euo pipefail

build_dir=${1:-build}
vistora=${VISTORA:-$build_dir/hosts/vistora}  # or an installed one
if [[ ! -x $vistora ]]; then
  echo "no $vistora; build it with: cmake --build $build_dir --target vistora" >&2
  exit 1
fi
source "$(dirname "$0")/peers/peers.sh"
[[ -x /usr/bin/ffmpeg ]] || install_missing ffmpeg

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
width=1024 height=768

build_ocio_peer "$work/peer"

# Detail on top, a hue and brightness sweep below, grey ramps at the bottom.
ffmpeg -nostdin -loglevel error -f lavfi -i "testsrc2=size=${width}x$((height / 2))" \
  -f lavfi -i "color=black:size=${width}x$((height / 2)),geq=r='255*X/W':g='255*Y/H':b='255*(1-X/W)'" \
  -filter_complex vstack -frames:v 1 "$work/test.png"
to_rgba() { ffmpeg -nostdin -loglevel error -i "$1" -f rawvideo -pix_fmt rgba -y "$2"; }
to_rgba "$work/test.png" "$work/test.rgba"

"$vistora" looks --export all "$work/cubes" >/dev/null
worst_ffmpeg=0 worst_ocio=0 looks=0
for cube in "$work"/cubes/*.cube; do
  label=$(basename "$cube" .cube)
  "$vistora" grade --look "$cube" --format png -o "$work/ours" "$work/test.png" >/dev/null
  to_rgba "$work/ours/test-$label.png" "$work/ours.rgba"
  ffmpeg -nostdin -loglevel error -i "$work/test.png" -vf "lut3d=file=$cube:interp=tetrahedral" \
    -f rawvideo -pix_fmt rgba -y "$work/ffmpeg.rgba"
  "$work/peer" ocio "$cube" "$work/test.rgba" $width $height "$work/ocio.rgba" >/dev/null
  f=$("$work/peer" diff "$work/ours.rgba" "$work/ffmpeg.rgba")
  o=$("$work/peer" diff "$work/ours.rgba" "$work/ocio.rgba")
  ((f > worst_ffmpeg)) && worst_ffmpeg=$f
  ((o > worst_ocio)) && worst_ocio=$o
  looks=$((looks + 1))
done
echo "$looks exported looks on a ${width}x$height test picture; largest channel difference from ours:"
echo "  ffmpeg lut3d tetrahedral: $worst_ffmpeg step(s)"
echo "  OpenColorIO CPU tetrahedral: $worst_ocio step(s)"
((worst_ffmpeg <= 1 && worst_ocio <= 1))
