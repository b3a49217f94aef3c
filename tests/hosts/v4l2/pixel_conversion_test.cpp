/*
 * Checks the conversion of packed YUYV and RGB24 frames to RGBA, using tiny frames written out
 * byte by byte. Colours are compared with reference values, and wide rows with the same pixels
 * converted pair by pair, so a fast path cannot drift from the short one. The remaining cases
 * cover row padding, odd widths, reuse of the output's memory and frames that do not fit their
 * layout. A layout is given as width, height and bytes per row.
 */
#include "hosts/desktop/v4l2/pixel_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace hosts {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Rgb {
  int red, green, blue;
};

// Allows 2 steps of rounding per colour channel, but alpha must be exactly opaque.
void expectNear(const std::uint8_t* pixel, Rgb expected) {
  EXPECT_NEAR(pixel[0], expected.red, 2);
  EXPECT_NEAR(pixel[1], expected.green, 2);
  EXPECT_NEAR(pixel[2], expected.blue, 2);
  EXPECT_EQ(pixel[3], 255);
}

// One colour in both forms. Luma 16 to 235 spans black to white and chroma 128 is neutral, so grey
// 126 becomes (126 - 16) * 255 / 219 = 128. Luma outside that span must clamp, not wrap.
struct YuvCase {
  const char* colour;
  std::uint8_t y, u, v;
  Rgb rgb;
};

// Reference values of BT.601 limited range, as webcams send them.
const YuvCase kYuvCases[] = {
    {"black", 16, 128, 128, {0, 0, 0}},      {"white", 235, 128, 128, {255, 255, 255}},
    {"red", 81, 90, 240, {255, 0, 0}},       {"green", 145, 54, 34, {0, 255, 0}},
    {"blue", 41, 240, 110, {0, 0, 255}},     {"grey", 126, 128, 128, {128, 128, 128}},
    {"below black", 0, 128, 128, {0, 0, 0}}, {"above white", 255, 128, 128, {255, 255, 255}},
};

TEST(YuyvToRgba, ConvertsReferenceColours) {
  for (const auto& c : kYuvCases) {
    SCOPED_TRACE(c.colour);
    Bytes frame = {c.y, c.u, c.y, c.v};
    engine::Image out;
    ASSERT_TRUE(yuyvToRgba(frame, {2, 1, 4}, out));
    ASSERT_EQ(out.width, 2);
    expectNear(out.pixel(0, 0), c.rgb);
    expectNear(out.pixel(1, 0), c.rgb);
  }
}

TEST(YuyvToRgba, WideRowsGiveEveryPixelTheSameAsAPairAlone) {
  // Long enough for the widest SIMD and then some, with an odd last pixel.
  constexpr int kWidth = 131;
  // YUYV stores pixels in pairs of 4 bytes, so 131 pixels take the room of 132: 264 bytes.
  Bytes frame(static_cast<std::size_t>(kWidth + 1) * 2);
  // The shifted term keeps the pattern from repeating every 256 bytes, so a block read from the
  // wrong offset is likely to show.
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 73 + (i >> 3));
  engine::Image wide;
  ASSERT_TRUE(yuyvToRgba(frame, {kWidth, 1, frame.size()}, wide));
  for (int x = 0; x < kWidth; x += 2) {
    Bytes pair(frame.begin() + 2 * x, frame.begin() + 2 * x + 4);
    engine::Image alone;
    ASSERT_TRUE(yuyvToRgba(pair, {2, 1, 4}, alone));
    // At x 130 only one pixel of the pair lies inside the picture, so just 4 bytes are compared.
    int pixels = std::min(2, kWidth - x);
    ASSERT_TRUE(std::equal(alone.rgba.begin(), alone.rgba.begin() + 4 * pixels, wide.pixel(x, 0))) << "at x " << x;
  }
}

TEST(YuyvToRgba, PairSharesChromaButKeepsItsOwnLuma) {
  Bytes frame = {16, 128, 235, 128};
  engine::Image out;
  ASSERT_TRUE(yuyvToRgba(frame, {2, 1, 4}, out));
  expectNear(out.pixel(0, 0), {0, 0, 0});
  expectNear(out.pixel(1, 0), {255, 255, 255});
}

TEST(YuyvToRgba, SkipsRowPaddingAndNeedsNoneAfterTheLastRow) {
  // Two rows of one white pair, each padded by garbage to 8 bytes; the last
  // row's padding is missing, as drivers may leave it.
  Bytes frame = {235, 128, 235, 128, 1, 2, 3, 4, 16, 128, 16, 128};
  engine::Image out;
  // The smallest size that fits is one full row of 8 bytes plus the 4 pixel bytes of the last row,
  // exactly the 12 given.
  ASSERT_TRUE(yuyvToRgba(frame, {2, 2, 8}, out));
  expectNear(out.pixel(1, 0), {255, 255, 255});
  expectNear(out.pixel(0, 1), {0, 0, 0});
  expectNear(out.pixel(1, 1), {0, 0, 0});
}

TEST(YuyvToRgba, OddWidthUsesTheLastPairsFirstPixel) {
  Bytes frame = {16, 128, 16, 128, 235, 128, 99, 128};
  engine::Image out;
  // Three pixels need two whole pairs. The luma 99 belongs to a fourth pixel outside the picture
  // and must not appear.
  ASSERT_TRUE(yuyvToRgba(frame, {3, 1, 8}, out));
  ASSERT_EQ(out.width, 3);
  expectNear(out.pixel(2, 0), {255, 255, 255});
}

TEST(YuyvToRgba, ReusesAPictureOfTheSameSize) {
  Bytes frame(640 * 480 * 2, 128);
  engine::Image out(640, 480);
  const std::uint8_t* memory = out.rgba.data();
  ASSERT_TRUE(yuyvToRgba(frame, {640, 480, 1280}, out));
  // An unchanged address shows that the buffer was not reallocated, which matters when every frame
  // has the same size.
  EXPECT_EQ(out.rgba.data(), memory);
}

struct BadLayoutCase {
  const char* what;
  std::size_t frameBytes;
  PlaneLayout layout;
};

TEST(YuyvToRgba, RefusesFramesThatDoNotFitTheirLayout) {
  const BadLayoutCase cases[] = {
      {"one byte short", 4 * 2 * 2 - 1, {4, 2, 8}},
      {"rows shorter than their pixels", 64, {4, 2, 6}},
      {"no width", 64, {0, 2, 8}},
      {"negative height", 64, {4, -2, 8}},
      {"empty frame", 0, {4, 2, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes frame(c.frameBytes, 200);
    // The 1x1 picture is a marker: a resize before the layout check would change its width.
    engine::Image out(1, 1);
    EXPECT_FALSE(yuyvToRgba(frame, c.layout, out));
    EXPECT_EQ(out.width, 1) << "a refused frame leaves the picture alone";
  }
}

TEST(Rgb24ToRgba, CopiesPixelsAndSkipsPadding) {
  Bytes frame = {10, 20, 30, 40, 50, 60, 0, 0, 70, 80, 90, 100, 110, 120};
  engine::Image out;
  // Each row holds 6 pixel bytes. The first is padded to 8 and the last is not, so 14 bytes are
  // enough.
  ASSERT_TRUE(rgb24ToRgba(frame, {2, 2, 8}, out));
  const std::uint8_t expected[] = {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255, 100, 110, 120, 255};
  EXPECT_EQ(out.rgba, Bytes(std::begin(expected), std::end(expected)));
}

TEST(Rgb24ToRgba, RefusesAShortFrame) {
  Bytes frame(2 * 2 * 3 - 1, 0);
  engine::Image out;
  EXPECT_FALSE(rgb24ToRgba(frame, {2, 2, 6}, out));
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace hosts
