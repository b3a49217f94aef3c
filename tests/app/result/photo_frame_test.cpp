#include "app/result/photo_frame.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Pixel = std::array<int, 4>;

engine::Image filled(int width, int height, Pixel p) {
  engine::Image image(width, height);
  for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<std::uint8_t>(p[i % 4]);
  return image;
}

Pixel at(const engine::Image& image, int x, int y) {
  const std::uint8_t* p = image.pixel(x, y);
  return {p[0], p[1], p[2], p[3]};
}

// A 2 x 2 frame on a 6 x 5 photo: its left column opaque, its right one
// clear; it lies on the two bottom rows, in columns 2 and 3.
TEST(PhotoFrame, OpaquePixelsReplaceClearOnesBrightenOnTheBottomRowsCentred) {
  engine::Image frame(2, 2);
  for (int y = 0; y < 2; ++y) {
    std::uint8_t* opaque = frame.pixel(0, y);
    opaque[0] = 10, opaque[1] = 20, opaque[2] = 30, opaque[3] = 255;
    frame.pixel(1, y)[3] = static_cast<std::uint8_t>(y == 0 ? 0 : 254);  // clear, and all but opaque
  }
  engine::Image photo = filled(6, 5, {100, 200, 250, 255});
  std::optional<engine::Image> framed = frameImage(frame, photo);
  ASSERT_TRUE(framed);
  struct Case {
    int x, y;
    Pixel expected;
  } cases[] = {
      {2, 3, {10, 20, 30, 255}},     // opaque frame pixel
      {2, 4, {10, 20, 30, 255}},     // on the bottom row
      {3, 3, {177, 255, 255, 255}},  // clear: +0.3, saturating
      {3, 4, {177, 255, 255, 255}},  // alpha just below 1 counts as clear
      {1, 4, {100, 200, 250, 255}},  // beside the frame
      {2, 2, {100, 200, 250, 255}},  // above it
  };
  for (const Case& c : cases) EXPECT_EQ(at(*framed, c.x, c.y), c.expected) << c.x << "," << c.y;
}

// A frame of odd height still covers the last row.
TEST(PhotoFrame, AFrameOfOddHeightLiesOnTheLastRow) {
  engine::Image photo = filled(3, 4, {0, 0, 0, 255});
  engine::Image frame = filled(1, 1, {9, 9, 9, 255});
  std::optional<engine::Image> framed = frameImage(frame, photo);
  ASSERT_TRUE(framed);
  EXPECT_EQ(at(*framed, 1, 3), (Pixel{9, 9, 9, 255}));
  EXPECT_EQ(at(*framed, 1, 2), (Pixel{0, 0, 0, 255}));
}

TEST(PhotoFrame, AFrameLargerThanThePhotoOrEmptyGivesNothing) {
  engine::Image photo = filled(4, 4, {0, 0, 0, 255});
  EXPECT_FALSE(frameImage(engine::Image(5, 1), photo));
  EXPECT_FALSE(frameImage(engine::Image(1, 5), photo));
  EXPECT_FALSE(frameImage(engine::Image(), photo));
  EXPECT_TRUE(frameImage(engine::Image(4, 4), photo));
}

}  // namespace
