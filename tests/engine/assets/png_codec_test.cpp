/*
 * Checks the PNG encoder and decoder, first against each other and then the decoder against
 * hand-made files. Round trips must return the exact pixels for every filter and tried level, and
 * the written bytes may depend neither on the thread pool nor on the SIMD target. The hand-made
 * files cover colour types, bit depths, transparency and interlacing, each with its expected RGBA
 * values written out.
 */
#include "engine/assets/png_codec.h"

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cmath>
#include <optional>
#include <string>

#include "test_images.h"

namespace engine {
namespace {

using test::Bytes;

// The generator starts from a constant, so a size always gives the same picture. When not opaque,
// alpha follows the position and drops below 255, which keeps the encoder from leaving the channel
// out.
Image patterned(int width, int height, bool opaque) {
  Image image(width, height);
  std::uint32_t state = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      state = state * 1664525u + 1013904223u;
      std::uint8_t* p = image.pixel(x, y);
      // A gradient with noise on it, so every filter type wins on some rows.
      p[0] = static_cast<std::uint8_t>(x + (state >> 28));
      p[1] = static_cast<std::uint8_t>(y * 3 + (state >> 24 & 7));
      // Blue is pure noise, unlike the gradients in red and green.
      p[2] = static_cast<std::uint8_t>(state >> 16);
      p[3] = opaque ? 255 : static_cast<std::uint8_t>(x * 7 + y);
    }
  return image;
}

TEST(PngCodec, RoundTripsExactlyWithEveryFilterLevelAndThreadCount) {
  ThreadPool pool(3);
  struct Case {
    const char* name;
    Image image;
    std::uint8_t colourType;  // what the file should declare
  };
  // One column leaves the filters without a left neighbour beyond the first pixel, and one row
  // leaves them without a row above. Opaque pictures are expected as RGB (2), the others as RGBA
  // (6).
  const Case cases[] = {
      {"translucent", patterned(37, 23, false), 6},
      {"opaque, several strips", patterned(300, 500, true), 2},
      {"one column", patterned(1, 300, false), 6},
      {"one row", patterned(500, 1, true), 2},
  };
  for (const auto& c : cases)
    for (PngFilter filter :
         {PngFilter::None, PngFilter::Sub, PngFilter::Up, PngFilter::Average, PngFilter::Paeth, PngFilter::Adaptive})
      for (std::optional<int> level : {std::optional<int>(), std::optional(0), std::optional(1), std::optional(9)}) {
        SCOPED_TRACE(testing::Message() << c.name << ", filter " << static_cast<int>(filter) << ", level "
                                        << (level ? std::to_string(*level) : "photo default"));
        PngEncodeOptions options{.compressionLevel = level, .filter = filter};
        Bytes file = encodePng(c.image, options);
        ASSERT_GT(file.size(), 26u);
        // The colour type follows the signature (8), chunk length (4), chunk type (4), width (4),
        // height (4) and bit depth (1), which makes it byte 25.
        EXPECT_EQ(file[25], c.colourType);
        // Only the pool changes between the two calls, so the files must match byte for byte.
        options.pool = &pool;
        EXPECT_EQ(encodePng(c.image, options), file) << "output depends on the threads";
        Log log(8, false);
        auto decoded = decodePng(file, c.name, log);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, c.image.width);
        EXPECT_EQ(decoded->height, c.image.height);
        EXPECT_EQ(decoded->rgba, c.image.rgba);
      }
}

TEST(PngCodec, EverySimdTargetWritesTheSameFile) {
  // Wide enough for whole vectors of every target beside the one-by-one edges.
  const Image images[] = {patterned(301, 40, true), patterned(173, 30, false)};
  for (const Image& image : images)
    for (PngFilter filter : {PngFilter::Average, PngFilter::Paeth, PngFilter::Adaptive}) {
      // The first target's file becomes the reference for the others.
      std::optional<Bytes> first;
      for (std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
        // Limits dispatch to this one target, so the next encode runs its code.
        hwy::SetSupportedTargetsForTest(target);
        Bytes file = encodePng(image, {.compressionLevel = std::nullopt, .filter = filter});
        if (!first) first = file;
        EXPECT_EQ(file, *first) << hwy::TargetName(target) << ", filter " << static_cast<int>(filter);
      }
      // Zero restores normal detection; otherwise later encodes in this process would stay on the
      // last target. The check above uses EXPECT and not ASSERT, so a mismatch cannot skip this
      // step.
      hwy::SetSupportedTargetsForTest(0);
    }
}

TEST(PngCodec, PhotoDefaultStillPacksFlatAreas) {
  // Noise-only deflate would spend at least a bit per byte here (over 98 KB).
  Image flat(512, 512);
  for (std::size_t i = 0; i < flat.rgba.size(); i += 4)
    flat.rgba[i] = 40, flat.rgba[i + 1] = 90, flat.rgba[i + 2] = 200, flat.rgba[i + 3] = 255;
  // The picture is 786432 bytes of RGB, and at one bit per byte that is 98304. Staying below 8000
  // requires matching repeated data, not just short codes.
  EXPECT_LT(encodePng(flat).size(), 8000u);
}

TEST(PngCodec, EmptyImageEncodesToNothing) { EXPECT_TRUE(encodePng(Image{}).empty()); }

// Rows give the colour type before the bit depth, while pngHeader takes them the other way round.
// Scanlines include the filter byte, 0 in these rows, at the start of each line.
struct ColourCase {
  const char* name;
  std::uint8_t colourType, bitDepth, interlace;
  std::vector<Bytes> extraChunks;  // PLTE, tRNS
  Bytes scanlines;
  int width, height;
  std::vector<std::uint32_t> expected;  // 0xRRGGBBAA, top row first
};

std::vector<std::uint32_t> pixelsOf(const Image& image) {
  std::vector<std::uint32_t> pixels;
  // The cast comes first because a byte of 128 or more shifted by 24 does not fit a signed int.
  for (std::size_t i = 0; i < image.rgba.size(); i += 4)
    pixels.push_back(std::uint32_t(image.rgba[i]) << 24 | image.rgba[i + 1] << 16 | image.rgba[i + 2] << 8 |
                     image.rgba[i + 3]);
  return pixels;
}

// Shallow samples are packed from the high bit and stretched to the full range. In the 2-bit row
// 0b1001 holds 2 and 1, which become 2 * 255 / 3 = 0xAA and 0x55. A colour key turns only the
// exactly matching pixel transparent, as with grey 10.
TEST(PngCodec, DecodesEveryColourTypeAndBitDepthToRgba8) {
  // Entry 0 is 0A141E and entry 1 is C86432. The tRNS chunk used with it later has one byte, so
  // entry 0 gets alpha 0x40 and entry 1 stays opaque.
  const Bytes palette = test::pngChunk("PLTE", {10, 20, 30, 200, 100, 50});
  // 16-bit samples are chosen so that truncating and rounding to 8 bits agree, but for
  // the one case that shows the rounding.
  const ColourCase cases[] = {
      {"grey 1-bit", 0, 1, 0, {}, {0, 0b10000000}, 2, 1, {0xFFFFFFFF, 0x000000FF}},
      {"grey 2-bit", 0, 2, 0, {}, {0, 0b10010000}, 2, 1, {0xAAAAAAFF, 0x555555FF}},
      {"grey 4-bit", 0, 4, 0, {}, {0, 0xF3}, 2, 1, {0xFFFFFFFF, 0x333333FF}},
      {"grey 8-bit", 0, 8, 0, {}, {0, 10, 200}, 2, 1, {0x0A0A0AFF, 0xC8C8C8FF}},
      {"grey 16-bit", 0, 16, 0, {}, {0, 0x12, 0x34, 0xFE, 0xDC}, 2, 1, {0x121212FF, 0xFEFEFEFF}},
      {"grey with colour key",
       0,
       8,
       0,
       {test::pngChunk("tRNS", {0, 10})},
       {0, 10, 200},
       2,
       1,
       {0x0A0A0A00, 0xC8C8C8FF}},
      {"grey+alpha 8-bit", 4, 8, 0, {}, {0, 10, 128, 200, 255}, 2, 1, {0x0A0A0A80, 0xC8C8C8FF}},
      {"grey+alpha 16-bit",
       4,
       16,
       0,
       {},
       {0, 0x12, 0x34, 0x80, 0x00, 0xFE, 0xDC, 0xFF, 0xFF},
       2,
       1,
       {0x12121280, 0xFEFEFEFF}},
      {"palette 1-bit", 3, 1, 0, {palette}, {0, 0b10000000}, 2, 1, {0xC86432FF, 0x0A141EFF}},
      {"palette 8-bit with alpha",
       3,
       8,
       0,
       {palette, test::pngChunk("tRNS", {0x40})},
       {0, 1, 0},
       2,
       1,
       {0xC86432FF, 0x0A141E40}},
      {"RGB 8-bit", 2, 8, 0, {}, {0, 1, 2, 3, 4, 5, 6}, 2, 1, {0x010203FF, 0x040506FF}},
      {"RGB 16-bit", 2, 16, 0, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 2, 1, {0x010305FF, 0x07090BFF}},
      // Rounded to the nearest 8-bit value where the high byte alone would be darker.
      {"RGB 16-bit rounded", 2, 16, 0, {}, {0, 0x00, 0xC0, 0x10, 0xF0, 0xFF, 0xFF}, 1, 1, {0x0111FFFF}},
      {"RGB with colour key",
       2,
       8,
       0,
       {test::pngChunk("tRNS", {0, 1, 0, 2, 0, 3})},
       {0, 1, 2, 3, 4, 5, 6},
       2,
       1,
       {0x01020300, 0x040506FF}},
      {"RGBA 8-bit", 6, 8, 0, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 2, 1, {0x01020304, 0x05060708}},
      {"RGBA 16-bit",
       6,
       16,
       0,
       {},
       {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0},
       2,
       1,
       {0x01020304, 0x05060708}},
      // Adam7 on 2x2: pass 1 holds (0,0), pass 6 holds (1,0), pass 7 the bottom row.
      {"RGB interlaced",
       2,
       8,
       1,
       {},
       {0, 1, 1, 1, 0, 2, 2, 2, 0, 3, 3, 3, 4, 4, 4},
       2,
       2,
       {0x010101FF, 0x020202FF, 0x030303FF, 0x040404FF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file = test::pngFile({test::pngHeader(c.width, c.height, c.bitDepth, c.colourType, c.interlace)});
    // The palette and transparency chunks have to stand between the header and the image data,
    // palette first, so the file is put together in this order.
    for (const auto& chunk : c.extraChunks) file.insert(file.end(), chunk.begin(), chunk.end());
    for (const auto& chunk : {test::pngData(c.scanlines), test::pngEnd()})
      file.insert(file.end(), chunk.begin(), chunk.end());
    Log log(8, false);
    auto image = decodePng(file, c.name, log);
    ASSERT_TRUE(image) << (log.recent().empty() ? "" : log.recent().back());
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    // 16-bit samples are divided by 257 and rounded: 0x10F0 is 4336, or 16.9, and gives 0x11 where
    // the high byte alone says 0x10. In the interlaced row each pass has its own filter byte, so
    // 2x2 RGB takes 4 + 4 + 7 = 15 bytes.
    EXPECT_EQ(pixelsOf(*image), c.expected);
  }
}

}  // namespace
}  // namespace engine
