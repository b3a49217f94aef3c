// The peer programs the bench scripts compare our grade with, built by them
// against the system's OpenColorIO (never part of the app):
//   diff A B                              the largest RGB difference of two RGBA pictures
//   ocio CUBE IN WIDTH HEIGHT OUT [RUNS]  grades IN (RGBA8) with CUBE, tetrahedral (OpenColorIO's
//                                         default is linear), writes OUT, prints the best ms of RUNS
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

static int largestDifference(const char* first, const char* second) {
  const auto a = readAll(first), b = readAll(second);
  if (a.size() != b.size() || a.empty()) return 1;
  int worst = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (i % 4 != 3) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
  std::printf("%d\n", worst);
  return 0;
}

static int grade(const char* cube, const char* input, long width, long height, const char* output, int runs) {
  std::vector<unsigned char> in = readAll(input), out(in.size());
  if (width <= 0 || height <= 0 || runs <= 0 || in.size() != std::size_t(width * height * 4)) return 1;
  OCIO::FileTransformRcPtr file = OCIO::FileTransform::Create();
  file->setSrc(cube);
  file->setInterpolation(OCIO::INTERP_TETRAHEDRAL);
  OCIO::ConstCPUProcessorRcPtr cpu = OCIO::Config::CreateRaw()->getProcessor(file)->getOptimizedCPUProcessor(
      OCIO::BIT_DEPTH_UINT8, OCIO::BIT_DEPTH_UINT8, OCIO::OPTIMIZATION_DEFAULT);
  const auto rgba8 = [&](std::vector<unsigned char>& pixels) {
    return OCIO::PackedImageDesc(pixels.data(), width, height, OCIO::CHANNEL_ORDERING_RGBA, OCIO::BIT_DEPTH_UINT8, 1, 4,
                                 width * 4);
  };
  OCIO::PackedImageDesc source = rgba8(in), target = rgba8(out);
  double best = 1e30;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    cpu->apply(source, target);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    best = std::min(best, took.count());
  }
  std::ofstream(output, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
  std::printf("%.3f\n", best);
  return 0;
}

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "diff" && argc == 4) return largestDifference(argv[2], argv[3]);
  if (mode == "ocio" && (argc == 7 || argc == 8))
    return grade(argv[2], argv[3], std::atol(argv[4]), std::atol(argv[5]), argv[6], argc == 8 ? std::atoi(argv[7]) : 1);
  std::fprintf(stderr, "usage: %s diff A B | ocio CUBE IN WIDTH HEIGHT OUT [RUNS]\n", argv[0]);
  return 2;
}
