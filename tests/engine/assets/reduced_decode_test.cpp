/*
 * Checks reduced-size decoding: which eighth is chosen, which sizes are reported, which pixels
 * come out and what is logged on a refusal. The input comes from the test_images.h helpers, at
 * times fed by photo(), and reaches decodeImageReduced either as bytes in memory or through a
 * Trickle, which decides how the bytes arrive. Streamed results are compared with turbojpegAt(),
 * which decodes the same file in one call. A WorkingSize is written as the short side wanted, then
 * the longest long side allowed.
 */
#include "engine/assets/reduced_decode.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdint>

#include "engine/assets/jpeg_codec.h"
#include "engine/assets/png_codec.h"
#include "test_images.h"

namespace engine {
namespace {

using test::Bytes;

// Hands out a few bytes per read, so that the decoder's refills fall anywhere in the
// file; fails from byte `failAt` on, as a file on a vanished disk does.
class Trickle final : public ByteSource {
 public:
  Trickle(const Bytes& bytes, std::size_t step, std::size_t failAt = SIZE_MAX)
      : bytes_(bytes), step_(step), failAt_(failAt) {}
  std::optional<std::size_t> read(std::span<std::uint8_t> into) override {
    // Tested before the subtraction below, so `failAt_ - at_` cannot wrap around. With failAt 100
    // and a step of 4096, reads hand out the first 100 bytes and the next one returns nullopt.
    if (at_ >= failAt_) return std::nullopt;
    // At the end of the bytes the count becomes 0, which keeps a plain end of file distinct from a
    // failed read.
    const std::size_t count = std::min({into.size(), step_, bytes_.size() - at_, failAt_ - at_});
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), count, into.begin());
    at_ += count;
    return count;
  }
  std::string problem() const override { return "input/output error"; }

 private:
  // Held by reference, so the file's bytes must outlive the source.
  const Bytes& bytes_;
  std::size_t step_, failAt_, at_ = 0;
};

// Smooth ramps with noise, so that scaled decodes differ from pixel to pixel.
Image photo(int w, int h) {
  Image image(w, h);
  // A fixed seed gives the same picture on every run; the unsigned arithmetic below wraps by
  // definition.
  std::uint32_t seed = 7;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      // The top five bits are 0 to 31, so the noise is -16 to 15. Without the clamps a bright
      // pixel would wrap when narrowed: 250 + 15 = 265 would be stored as 9.
      const int noise = static_cast<int>(seed >> 27) - 16;
      std::uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(std::clamp(255 * x / w + noise, 0, 255));
      p[1] = static_cast<std::uint8_t>(std::clamp(255 * y / h - noise, 0, 255));
      p[2] = static_cast<std::uint8_t>(((x / 13 + y / 11) % 2) * 200);
      p[3] = 255;
    }
  return image;
}

// What turbojpeg's own decoder gives at that scale.
Image turbojpegAt(const Bytes& file, int eighths) {
  tjhandle decoder = tjInitDecompress();
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  tjDecompressHeader3(decoder, file.data(), file.size(), &width, &height, &subsampling, &colourspace);
  const tjscalingfactor factor{eighths, 8};
  // TJSCALED rounds up, so 611x397 at one eighth is 77x50. The size must be exact, because
  // tjDecompress2 derives its scale from the width and height it is given.
  Image image(TJSCALED(width, factor), TJSCALED(height, factor));
  // A pitch of 0 means rows without padding, as in Image. Stopping on warnings keeps a partly
  // decoded picture from serving as the reference.
  EXPECT_EQ(tjDecompress2(decoder, file.data(), file.size(), image.rgba.data(), image.width, 0, image.height, TJPF_RGBA,
                          TJFLAG_STOPONWARNING),
            0);
  tjDestroy(decoder);
  return image;
}

// The expected results are 1/4, 1/2 or whole, and 0 when nothing fits. For 8160x6120 and a short
// side of 1536, a quarter gives 1530, six too few, so half is taken: 4080x3060, still within 4096.
// For 16384x200 a quarter gives a long side of exactly 4096, so the limit itself is allowed.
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

// With {100, 800}, an eighth of 640x480 has a short side of 60, so a quarter is used. EXIF
// orientation 6 turns the picture, which swaps both the full and the reduced size. The 1000x500
// PNG shrinks by 4/5 to meet the long side, so PNGs are not bound to eighths.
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

// The limit must count decoded pixels, not those of the file: at half size this one needs
// 3000x1500, or 4.5 Mpx. A quarter would leave a short side of 750, below 1080.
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

TEST(ReducedDecode, StreamedPixelsAreTurbojpegsAtTheSameScale) {
  const Image picture = photo(611, 397);  // sides that are no multiple of a block
  const Image large = photo(1500, 800);   // decoded whole, more than the bytes made beside the first rows
  struct Case {
    const char* name;
    Bytes file;
    WorkingSize size;
    int eighths;
  };
  // Each short side is picked to force one scale: a quarter of 397 rounds up to 100 and meets 90,
  // while an eighth gives only 50. `eighths` goes to the reference decoder alone, so a wrong
  // choice of scale shows as a size mismatch.
  const Case cases[] = {
      {"4:2:0 at an eighth", test::jpegFile(picture, 90, TJSAMP_420), {40, 4096}, 1},
      {"4:2:0 at a quarter", test::jpegFile(picture, 90, TJSAMP_420), {90, 4096}, 2},
      {"4:2:0 at a half", test::jpegFile(picture, 90, TJSAMP_420), {190, 4096}, 4},
      {"4:2:0 whole", test::jpegFile(picture, 90, TJSAMP_420), {397, 4096}, 8},
      {"4:2:2 at a half", test::jpegFile(picture, 90, TJSAMP_422), {190, 4096}, 4},
      {"4:4:4 at a quarter", test::jpegFile(picture, 90, TJSAMP_444), {90, 4096}, 2},
      {"grey at a half", test::jpegFile(picture, 90, TJSAMP_GRAY), {190, 4096}, 4},
      {"large, whole", test::jpegFile(large, 90, TJSAMP_420), {800, 4096}, 8},
  };
  for (const auto& c : cases) {
    const Image expected = turbojpegAt(c.file, c.eighths);
    // Seven bytes a read splits markers and picture data at odd places; the other step lets a read
    // fill whatever room the decoder offers.
    for (std::size_t step : {std::size_t{7}, c.file.size()}) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << step << " bytes a read");
      Trickle source(c.file, step);
      Log log(8, false);
      auto decoded = decodeImageReduced(source, c.name, log, c.size);
      ASSERT_TRUE(decoded);
      EXPECT_EQ(decoded->image.width, expected.width);
      EXPECT_EQ(decoded->image.height, expected.height);
      EXPECT_TRUE(decoded->image.rgba == expected.rgba);
    }
  }
}

// A failed read must be told apart from a file that merely ends early: the first carries the
// source's problem() text, the second counts as a corrupt JPEG. Both must end in no image and
// exactly one line naming the file.
TEST(ReducedDecode, RefusesAStreamWithOneLineSayingWhy) {
  const Bytes file = test::jpegFile(photo(320, 240), 90, TJSAMP_420);
  const Bytes truncated(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(file.size() * 2 / 3));
  const Bytes tooManyPixels = test::jpegFile(Image(4200, 4200), 50);  // 17.6 Mpx decoded whole
  const Bytes large = test::jpegFile(photo(1500, 800), 90, TJSAMP_420);
  const Bytes largeTruncated(large.begin(), large.begin() + static_cast<std::ptrdiff_t>(large.size() / 5));
  struct Case {
    const char* name;
    // Refers to the Bytes declared above the table, which saves copying the files but ties the
    // cases to those locals.
    const Bytes& file;
    std::size_t failAt;
    WorkingSize size;
    const char* reason;
  };
  // A short side of 16 lets the 320x240 file decode at an eighth, 40x30. Asking for 4200 rules out
  // half size, 2100, and so forces the 4200x4200 file to be decoded whole and refused.
  const Case cases[] = {
      {"read fails in the header", file, 100, {16, 4096}, "cannot be read (input/output error)"},
      {"read fails in the picture", file, file.size() / 2, {16, 4096}, "cannot be read (input/output error)"},
      {"file ends in the picture", truncated, SIZE_MAX, {16, 4096}, "corrupt JPEG"},
      {"too many pixels decoded", tooManyPixels, SIZE_MAX, {4200, 16384}, "4200x4200"},
      {"a large picture ends early", largeTruncated, SIZE_MAX, {800, 4096}, "corrupt JPEG"},
      {"read fails late in a large picture", large, large.size() * 4 / 5, {800, 4096}, "cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Trickle source(c.file, 4096, c.failAt);
    Log log(8, false);
    EXPECT_FALSE(decodeImageReduced(source, "picked.jpg", log, c.size));
    const auto lines = log.recent();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("picked.jpg"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
  }
}

// Covers the overload that takes bytes in memory: half a JPEG, an empty file and a signature that
// is neither JPEG nor PNG each give no image and one log line.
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
