/*
 * Checks that the EXIF orientation is read from a JPEG and applied when it is decoded. A picture
 * of four coloured quadrants gets a metadata segment spliced in, and the colours at the decoded
 * corners tell which turn or mirror took place. Broken metadata goes to the reader alone, which
 * must answer 1, meaning as stored.
 */
#include "engine/assets/exif_orientation.h"

#include <gtest/gtest.h>

#include "engine/assets/jpeg_codec.h"
#include "test_images.h"

namespace engine {
namespace {

using test::Bytes;

enum Quadrant { Red, Green, Blue, White };

// JPEG is lossy, so channels are compared with the middle of their range and not with exact
// values. White is tested first because it also has blue and green set; whatever has neither comes
// out as Red.
Quadrant quadrantAt(const Image& image, int x, int y) {
  const std::uint8_t* p = image.pixel(x, y);
  int r = p[0] > 128, g = p[1] > 128, b = p[2] > 128;
  if (r && g && b) return White;
  if (b) return Blue;
  return g ? Green : Red;
}

TEST(ExifOrientation, JpegsShowUprightInEveryOrientationAndByteOrder) {
  // Stored 32x16: red | green over blue | white. What each EXIF orientation shows at the
  // top-left, top-right and bottom-left corners once displayed as intended.
  struct Case {
    int orientation;
    Quadrant topLeft, topRight, bottomLeft;
  };
  // Orientation 6 asks for a quarter turn clockwise: red | green over blue | white becomes blue |
  // red over white | green. Three corners are enough to tell all eight cases apart.
  const Case cases[] = {
      {1, Red, Green, Blue}, {2, Green, Red, White}, {3, White, Blue, Green}, {4, Blue, White, Red},
      {5, Red, Blue, Green}, {6, Blue, Red, White},  {7, White, Green, Blue}, {8, Green, White, Red},
  };
  const Bytes plain = test::jpegFile(test::quadrants(32, 16));
  for (bool bigEndian : {false, true})
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << (bigEndian ? " MM" : " II"));
      Bytes file = test::withSegment(plain, test::exifSegment(c.orientation, bigEndian));
      EXPECT_EQ(exifOrientation(file), c.orientation);
      Log log(8, false);
      auto image = decodeJpeg(file, "photo.jpg", log);
      ASSERT_TRUE(image);
      // Orientations 5 to 8 swap the axes, so 32x16 comes out as 16x32.
      const bool turned = c.orientation >= 5;
      EXPECT_EQ(image->width, turned ? 16 : 32);
      EXPECT_EQ(image->height, turned ? 32 : 16);
      // Samples lie one pixel in from the edges, well inside a quadrant.
      EXPECT_EQ(quadrantAt(*image, 1, 1), c.topLeft);
      EXPECT_EQ(quadrantAt(*image, image->width - 2, 1), c.topRight);
      EXPECT_EQ(quadrantAt(*image, 1, image->height - 2), c.bottomLeft);
    }
}

TEST(ExifOrientation, MissingOrBrokenMetadataMeansAsStored) {
  const Bytes plain = test::jpegFile(test::quadrants(8, 8));
  Bytes outOfRange = test::exifSegment(9, false);
  Bytes badDirectoryOffset = test::exifSegment(6, false);
  // Index 14 skips the marker and length (4), the Exif tag (6) and the first half of the TIFF
  // header (4). The low byte comes first in this byte order, so the offset becomes at least 240.
  badDirectoryOffset[4 + 6 + 4] = 0xF0;  // first directory far past the end
  Bytes shortSegment = test::exifSegment(6, true);
  shortSegment.resize(4 + 6 + 10);  // cut inside the directory; length field still says more
  Bytes overlongLength = test::exifSegment(6, true);
  // The length is big-endian, so it now claims at least 65280 bytes. The segment is joined to a
  // bare start marker below, leaving no picture data to make up that length.
  overlongLength[2] = 0xFF;  // segment length beyond the file
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"no EXIF", plain},
      {"orientation 9", test::withSegment(plain, outOfRange)},
      {"directory offset past the end", test::withSegment(plain, badDirectoryOffset)},
      {"segment cut short", test::withSegment(plain, shortSegment)},
      {"segment length past the end", test::withSegment(Bytes{0xFF, 0xD8}, overlongLength)},
      {"only the start marker", Bytes{0xFF, 0xD8}},
      {"nothing", Bytes{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(exifOrientation(c.file), 1);
  }
}

}  // namespace
}  // namespace engine
