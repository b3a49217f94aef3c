#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/thread_pool.h"
#include "engine/grading/grade_kernel.h"
#include "engine/grading/grade_pixels.h"
#include "engine/grading/packed_lut.h"
#include "engine/render/image_region.h"
#include "lut_reference.h"

namespace engine {
namespace {

using testing::Look;

ImageRegion wholeOf(Image& image) { return regionOf(image, {0, 0, image.width, image.height}); }

// Pixels at every grid point (the nearest 8-bit colour) then random colours,
// with varied alpha, in rows of an odd width so that rows end mid-vector.
Image testPixels(int lutSize, int randomCount) {
  std::vector<std::uint8_t> rgb;
  const auto gridByte = [&](int i) { return std::uint8_t(std::lround(255.0 * i / (lutSize - 1))); };
  for (int b = 0; b < lutSize; ++b)
    for (int g = 0; g < lutSize; ++g)
      for (int r = 0; r < lutSize; ++r) rgb.insert(rgb.end(), {gridByte(r), gridByte(g), gridByte(b)});
  std::mt19937 random(7);
  for (int i = 0; i < 3 * randomCount; ++i) rgb.push_back(std::uint8_t(random()));
  const int width = 37, count = int(rgb.size() / 3), height = (count + width - 1) / width;
  Image image(width, height);
  for (int i = 0; i < count; ++i) {
    std::uint8_t* p = image.rgba.data() + 4 * i;
    p[0] = rgb[3 * i], p[1] = rgb[3 * i + 1], p[2] = rgb[3 * i + 2], p[3] = std::uint8_t(i * 29);
  }
  return image;
}

// The largest distance of any channel from the reference, in 8-bit steps;
// also checks that alpha came through untouched.
double worstError(const Lut3D& lut, const Image& input, const Image& output) {
  double worst = 0;
  for (std::size_t i = 0; i < input.rgba.size(); i += 4) {
    const std::uint8_t* in = &input.rgba[i];
    const std::uint8_t* out = &output.rgba[i];
    EXPECT_EQ(out[3], in[3]) << "alpha of pixel " << i / 4;
    const auto expected = testing::referenceGrade(lut, in[0], in[1], in[2]);
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(out[c] - expected[c]));
  }
  return worst;
}

// Each SIMD target the CPU runs is checked on its own.
struct TargetScope {
  explicit TargetScope(std::int64_t target) { hwy::SetSupportedTargetsForTest(target); }
  ~TargetScope() { hwy::SetSupportedTargetsForTest(0); }
};

TEST(GradeAccuracy, WithinOneStepOfTheReferenceOnGridPointsAndRandomColours) {
  ThreadPool pool(3);
  for (std::int64_t target : gradeTargets()) {
    TargetScope scope(target);
    for (int size : {2, 17, 33, 65})
      for (Look look : {Look::Identity, Look::Film, Look::Noise}) {
        const Lut3D lut = testing::makeLut(size, look);
        Image input = testPixels(size, 20000), output(input.width, input.height);
        gradePixels(PackedLut(lut), wholeOf(input), wholeOf(output), pool);
        // One 8-bit step is the promise; the 14-bit table leaves little more than rounding.
        EXPECT_LE(worstError(lut, input, output), 0.55)
            << hwy::TargetName(target) << " size " << size << " look " << int(look);
      }
  }
}

TEST(GradeAccuracy, EveryTargetGradesTheSameBytes) {
  // The dispatcher may pick any of them, and pictures must not depend on the CPU.
  const Lut3D lut = testing::makeLut(33, Look::Noise);
  Image input = testPixels(33, 20000);
  ThreadPool pool(1);
  std::vector<std::uint8_t> first;
  for (std::int64_t target : gradeTargets()) {
    TargetScope scope(target);
    Image output(input.width, input.height);
    gradePixels(PackedLut(lut), wholeOf(input), wholeOf(output), pool);
    if (first.empty()) first = output.rgba;
    EXPECT_EQ(output.rgba, first) << hwy::TargetName(target);
  }
}

TEST(GradeAccuracy, IdentityLeavesEveryColourAsItWas) {
  // Grid sizes whose points fall on 8-bit values and ones whose do not.
  for (int size : {2, 16, 33}) {
    Image input(256, 256);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        std::uint8_t* p = input.pixel(x, y);
        p[0] = std::uint8_t(x), p[1] = std::uint8_t(y), p[2] = std::uint8_t(x ^ y), p[3] = 255;
      }
    Image output = input;
    ThreadPool pool(2);
    ImageRegion region = wholeOf(output);
    gradePixels(PackedLut(testing::makeLut(size, Look::Identity)), region, region, pool);
    EXPECT_EQ(output.rgba, input.rgba) << "size " << size;
  }
}

}  // namespace
}  // namespace engine
