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
width=1024 height=768

cat >"$work/peer.cpp" <<'CPP'
#include <OpenColorIO/OpenColorIO.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace OCIO = OCIO_NAMESPACE;

static std::vector<unsigned char> readAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "diff" && argc == 4) {  // diff A B: the largest RGB difference of two RGBA pictures
    const auto a = readAll(argv[2]), b = readAll(argv[3]);
    if (a.size() != b.size() || a.empty()) return 1;
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (i % 4 != 3) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    std::printf("%d\n", worst);
    return 0;
  }
  if (mode != "ocio" || argc != 7) return 2;  // ocio CUBE IN.rgba WIDTH HEIGHT OUT.rgba
  const long width = std::atol(argv[4]), height = std::atol(argv[5]);
  std::vector<unsigned char> pixels = readAll(argv[3]);
  if (pixels.size() != std::size_t(width * height * 4)) return 1;
  OCIO::FileTransformRcPtr file = OCIO::FileTransform::Create();
  file->setSrc(argv[2]);
  file->setInterpolation(OCIO::INTERP_TETRAHEDRAL);
  OCIO::ConstCPUProcessorRcPtr cpu = OCIO::Config::CreateRaw()->getProcessor(file)->getOptimizedCPUProcessor(
      OCIO::BIT_DEPTH_UINT8, OCIO::BIT_DEPTH_UINT8, OCIO::OPTIMIZATION_DEFAULT);
  OCIO::PackedImageDesc image(pixels.data(), width, height, OCIO::CHANNEL_ORDERING_RGBA, OCIO::BIT_DEPTH_UINT8, 1, 4,
                              width * 4);
  cpu->apply(image);
  std::ofstream(argv[6], std::ios::binary).write(reinterpret_cast<const char*>(pixels.data()), std::streamsize(pixels.size()));
  return 0;
}
CPP
g++ -O2 -std=c++17 "$work/peer.cpp" -o "$work/peer" $(pkg-config --cflags --libs OpenColorIO)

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
  "$work/peer" ocio "$cube" "$work/test.rgba" $width $height "$work/ocio.rgba"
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
