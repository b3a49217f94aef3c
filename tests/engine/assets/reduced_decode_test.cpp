#include "engine/assets/reduced_decode.h"

#include <gtest/gtest.h>

#include "engine/assets/jpeg_codec.h"
#include "engine/assets/png_codec.h"
#include "test_images.h"

namespace engine {
namespace {

using test::Bytes;

TEST(ReducedDecode, ChoosesTheSmallestEighthThatShowsTheShortSide) {
  struct Case {
    int width, height;
    WorkingSize size;
    int eighths;
  };
  const Case cases[] = {
      {4000, 3000, {1080, 4096}, 4},  // 2000x1500: 3/8 would do, but decodes slower
      {8000, 6000, {1080, 4096}, 2},  // 2000x1500
      {8160, 6120, {1536, 4096}, 4},  // a 50 Mpx phone photo on a tablet
      {3000, 4000, {1080, 4096}, 4},  // the short side decides, whichever it is
      {1000, 800, {1080, 4096}, 8},   // smaller than asked for: whole, never enlarged
      {16384, 200, {1080, 4096}, 2},  // the long side's limit comes first
      {16384, 16384, {0, 1024}, 0},   // even an eighth is too long
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(jpegEighthsFor(c.width, c.height, c.size), c.eighths);
  }
}

TEST(ReducedDecode, KeepsTheFullUprightSizeBesideTheReducedPixels) {
  const Bytes plain = test::jpegFile(test::quadrants(640, 480));
  struct Case {
    const char* name;
    Bytes file;
    int fullWidth, fullHeight, width, height;
  };
  const Case cases[] = {
      {"JPEG", plain, 640, 480, 160, 120},
      {"JPEG turned by EXIF", test::withSegment(plain, test::exifSegment(6, false)), 480, 640, 120, 160},
      {"PNG within the long side", encodePng(test::quadrants(300, 100)), 300, 100, 300, 100},
      {"PNG longer than allowed", encodePng(test::quadrants(1000, 500)), 1000, 500, 800, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log log(8, false);
    auto decoded = decodeImageReduced(c.file, c.name, log, {100, 800});
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->fullWidth, c.fullWidth);
    EXPECT_EQ(decoded->fullHeight, c.fullHeight);
    EXPECT_EQ(decoded->image.width, c.width);
    EXPECT_EQ(decoded->image.height, c.height);
  }
}

TEST(ReducedDecode, AJpegOverTheFullSizeLimitDecodesReduced) {
  // 18 Mpx: refused at full size, shown reduced.
  const Bytes big = test::jpegFile(Image(6000, 3000), 50);
  Log log(8, false);
  EXPECT_FALSE(decodeJpeg(big, "big.jpg", log));
  auto decoded = decodeImageReduced(big, "big.jpg", log, {1080, 4096});
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->image.width, 3000);  // half
  EXPECT_EQ(decoded->fullWidth, 6000);
}

TEST(ReducedDecode, RefusesWhatTheFullDecoderRefuses) {
  Bytes truncated = test::jpegFile(test::quadrants(64, 48));
  truncated.resize(truncated.size() / 2);
  for (const Bytes& file : {truncated, Bytes{}, Bytes{'G', 'I', 'F', '8'}}) {
    Log log(8, false);
    EXPECT_FALSE(decodeImageReduced(file, "bad", log, {16, 4096}));
    EXPECT_EQ(log.recent().size(), 1u);
  }
}

}  // namespace
}  // namespace engine
