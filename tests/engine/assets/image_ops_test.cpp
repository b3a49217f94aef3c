/*
 * Checks cutting, flipping and scaling of RGBA images. The source pixels carry their own
 * coordinates, so a result shows directly where each pixel came from. The point most easily
 * confused is the origin: readPixels counts rows from the bottom and crop from the top, though
 * both return the top row first.
 */
#include "engine/assets/image_ops.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Each pixel holds its own coordinates (x, y counted from the top), so any mix-up shows.
Image coordinates(int width, int height) {
  // Coordinates are stored in one byte each, so they are unique only up to 256 pixels a side.
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 7, p[3] = 255;
    }
  return image;
}

std::pair<int, int> coordinatesAt(const Image& image, int x, int y) {
  return {image.pixel(x, y)[0], image.pixel(x, y)[1]};
}

TEST(ImageOps, ReadPixelsCountsRowsFromTheBottom) {
  const Image image = coordinates(8, 6);
  auto bottomLeft = readPixels(image, 0, 0, 1, 1);
  ASSERT_TRUE(bottomLeft);
  // Row 0 from the bottom of a picture six high is row 5 from the top.
  EXPECT_EQ(coordinatesAt(*bottomLeft, 0, 0), std::pair(0, 5));

  // Columns 2-4 of the second and third rows from the bottom, returned top row first.
  auto block = readPixels(image, 2, 1, 3, 2);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->width, 3);
  EXPECT_EQ(block->height, 2);
  // Rows 1 and 2 from the bottom are rows 4 and 3 from the top, and the higher one, 3, comes first
  // in the result.
  EXPECT_EQ(coordinatesAt(*block, 0, 0), std::pair(2, 3));
  EXPECT_EQ(coordinatesAt(*block, 2, 1), std::pair(4, 4));

  auto whole = readPixels(image, 0, 0, 8, 6);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->rgba, image.rgba);
}

TEST(ImageOps, RectanglesNotWhollyInsideAreRefused) {
  const Image image = coordinates(8, 6);
  struct Rectangle {
    int x, y, width, height;
  };
  // These cover negative origins, overhang such as 7 + 2 > 8 and 5 + 2 > 6, empty sides and a
  // negative width. Each is invalid whichever end the rows are counted from, so one list serves
  // both functions.
  for (Rectangle r : {Rectangle{-1, 0, 2, 2},
                      {0, -1, 2, 2},
                      {7, 0, 2, 1},
                      {0, 5, 1, 2},
                      {0, 0, 0, 1},
                      {0, 0, 1, 0},
                      {0, 0, 9, 6},
                      {0, 0, 8, 7},
                      {0, 0, -3, 2}}) {
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.width << "x" << r.height);
    EXPECT_FALSE(readPixels(image, r.x, r.y, r.width, r.height));
    EXPECT_FALSE(crop(image, r.x, r.y, r.width, r.height));
  }
}

TEST(ImageOps, CropCountsRowsFromTheTop) {
  auto part = crop(coordinates(8, 6), 3, 1, 2, 4);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->width, 2);
  EXPECT_EQ(part->height, 4);
  EXPECT_EQ(coordinatesAt(*part, 0, 0), std::pair(3, 1));
  // The last pixel of the part is column 3 + 1 and row 1 + 3 of the source.
  EXPECT_EQ(coordinatesAt(*part, 1, 3), std::pair(4, 4));
}

TEST(ImageOps, FlipVerticalMirrorsRows) {
  // A single row, an even count and an odd count, where the middle row has to stay in place.
  for (int height : {1, 4, 5}) {
    SCOPED_TRACE(height);
    Image image = coordinates(3, height);
    flipVertical(image);
    for (int y = 0; y < height; ++y) EXPECT_EQ(coordinatesAt(image, 2, y), std::pair(2, height - 1 - y));
  }
}

TEST(ImageOps, ResizeBilinear) {
  const Image image = coordinates(8, 6);
  EXPECT_EQ(resizeBilinear(image, 8, 6).rgba, image.rgba) << "same size must be an exact copy";

  // Halving puts each output centre between two source pixels: their mean.
  Image halved = resizeBilinear(image, 4, 3);
  ASSERT_EQ(halved.width, 4);
  ASSERT_EQ(halved.height, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      auto [sourceX, sourceY] = coordinatesAt(halved, x, y);
      // The mean of columns 2x and 2x + 1 is 2x + 0.5, which a byte cannot hold, so rounding
      // either way is accepted.
      EXPECT_NEAR(sourceX, 2 * x + 0.5, 0.5);
      EXPECT_NEAR(sourceY, 2 * y + 0.5, 0.5);
    }

  Image flat(3, 2);
  // Every pixel is 40, 90, 140, 190. Blending equal values must return them exactly, so
  // interpolation weights that do not add up to one would show here, as would mixed channels.
  for (std::size_t i = 0; i < flat.rgba.size(); ++i) flat.rgba[i] = static_cast<std::uint8_t>(40 + i % 4 * 50);
  Image enlarged = resizeBilinear(flat, 13, 11);
  for (std::size_t i = 0; i < enlarged.rgba.size(); ++i) ASSERT_EQ(enlarged.rgba[i], 40 + i % 4 * 50);

  // A zero target side or an empty source gives an empty image.
  EXPECT_TRUE(resizeBilinear(image, 0, 5).empty());
  EXPECT_TRUE(resizeBilinear(Image{}, 4, 4).empty());
}

}  // namespace
}  // namespace engine
