#include "engine/grading/lut_strip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lut_reference.h"

namespace engine {
namespace {

// A table whose entries are all 8-bit values, so that a strip holds it exactly.
Lut3D byteExactLut(int size) {
  Lut3D lut = testing::makeLut(size, testing::Look::Noise);
  for (Vec3& v : lut.entries())
    v = {std::round(v.x * 255) / 255, std::round(v.y * 255) / 255, std::round(v.z * 255) / 255};
  return lut;
}

// The same strip with its slices stacked top to bottom instead of side by side.
Image stacked(const Image& strip) {
  const int n = strip.height;
  Image out(n, n * n);
  for (int b = 0; b < n; ++b)
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        for (int c = 0; c < 4; ++c) out.pixel(x, b * n + y)[c] = strip.pixel(b * n + x, y)[c];
  return out;
}

TEST(LutStrip, LaysSlicesOutByBlueWithGreenGrowingUpwards) {
  Lut3D lut(4);
  lut.at(1, 0, 0) = {1, 0, 0};
  lut.at(0, 3, 2) = {0, 1, 0};
  const Image strip = lutToStrip(lut);
  ASSERT_EQ(strip.width, 16);
  ASSERT_EQ(strip.height, 4);
  const std::uint8_t* red = strip.pixel(1, 3);      // slice 0, red 1, green 0 on the bottom row
  const std::uint8_t* green = strip.pixel(8, 0);    // slice 2, red 0, green 3 on the top row
  const std::uint8_t* middle = strip.pixel(13, 1);  // slice 3, red 1, green 2: unchanged identity
  EXPECT_EQ(std::vector<int>(red, red + 4), (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ(std::vector<int>(green, green + 4), (std::vector<int>{0, 255, 0, 255}));
  EXPECT_EQ(std::vector<int>(middle, middle + 4), (std::vector<int>{85, 170, 255, 255}));
}

TEST(LutStrip, RoundTripsSideBySideAndStacked) {
  Log log(16, false);
  for (int size : {2, 17, 33}) {
    const Lut3D lut = byteExactLut(size);
    const Image strip = lutToStrip(lut);
    for (const Image& layout : {strip, stacked(strip)}) {
      const std::optional<Lut3D> back = lutFromStrip(layout, "look.png", log);
      ASSERT_TRUE(back) << size;
      EXPECT_EQ(back->entries(), lut.entries()) << size << " " << layout.width << "x" << layout.height;
    }
  }
  EXPECT_TRUE(log.recent().empty());
}

TEST(LutStrip, ResamplesADomainOntoTheUnitCube) {
  // The identity over [0, 2]: over [0, 1] it is still the identity, which
  // interpolation reproduces exactly, so only 8-bit rounding remains.
  Lut3D lut(9);
  lut.domainMax = {2, 2, 2};
  for (Vec3& v : lut.entries()) v = v * 2;
  Log log(16, false);
  const std::optional<Lut3D> back = lutFromStrip(lutToStrip(lut), "domain.png", log);
  ASSERT_TRUE(back);
  const Lut3D identity(9);
  for (std::size_t i = 0; i < identity.entries().size(); ++i) {
    EXPECT_NEAR(back->entries()[i].x, identity.entries()[i].x, 0.501 / 255);
    EXPECT_NEAR(back->entries()[i].y, identity.entries()[i].y, 0.501 / 255);
    EXPECT_NEAR(back->entries()[i].z, identity.entries()[i].z, 0.501 / 255);
  }
}

TEST(LutStrip, RefusesPicturesOfOtherShapes) {
  struct Case {
    Image picture;
    std::string why;
  };
  Image torn(16, 4);
  torn.rgba.pop_back();
  std::vector<Case> cases;
  cases.push_back({Image(), "not a whole picture"});
  cases.push_back({torn, "not a whole picture"});
  cases.push_back({Image(16, 5), "16x5 is neither N*N x N nor N x N*N"});
  cases.push_back({Image(1, 1), "1 points is out of range 2..65"});
  cases.push_back({Image(66 * 66, 66), "66 points is out of range 2..65"});
  for (const Case& c : cases) {
    Log log(16, false);
    EXPECT_FALSE(lutFromStrip(c.picture, "odd.png", log));
    EXPECT_EQ(log.recent(), std::vector<std::string>{"warning: LUT odd.png refused: " + c.why});
  }
}

}  // namespace
}  // namespace engine
