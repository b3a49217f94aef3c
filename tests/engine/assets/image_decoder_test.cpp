/*
 * Feeds the image decoder good, oversized, broken and randomly damaged files. Small builders make
 * valid pictures or forge the size in a header, so limits can be tested without large files. The
 * contract checked throughout is that a decoded image logs nothing, while a refusal returns no
 * image and logs exactly one line with the reason.
 */
#include "engine/assets/image_decoder.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/assets/png_codec.h"
#include "test_images.h"

namespace engine {
namespace {

using test::Bytes;

Bytes validPng() { return encodePng(test::quadrants(64, 48)); }
Bytes validJpeg() { return test::jpegFile(test::quadrants(64, 48)); }

// The first half keeps the signature and header, so the file is still recognised and fails later,
// for want of data.
Bytes truncated(Bytes file) {
  file.resize(file.size() / 2);
  return file;
}

// XOR with a non-zero value is certain to change the byte, and at() throws if the offset lies
// outside the file.
Bytes withByteFlipped(Bytes file, std::size_t at) {
  file.at(at) ^= 0x5A;
  return file;
}

// A well-formed file whose header declares the given size and whose pixel data is tiny.
Bytes pngDeclaring(std::uint32_t width, std::uint32_t height) {
  // Five bytes cannot fill any of the non-empty sizes used here, so a size that passes the limits
  // ends as a corrupt PNG.
  return test::pngFile({test::pngHeader(width, height, 8, 6), test::pngData({0, 1, 2, 3, 4}), test::pngEnd()});
}

// The start-of-frame segment holds height then width, big-endian.
Bytes jpegDeclaring(std::uint16_t width, std::uint16_t height) {
  Bytes file = validJpeg();
  // The search starts behind the two-byte start marker. In the segment, marker (2), length (2) and
  // sample precision (1) come before the height, hence offset 5; 20000 is 0x4E20 and is stored as
  // 0x4E, 0x20.
  for (std::size_t i = 2; i + 9 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == 0xC0) {
      file[i + 5] = height >> 8, file[i + 6] = height & 0xFF;
      file[i + 7] = width >> 8, file[i + 8] = width & 0xFF;
      return file;
    }
  // Marks the test as failed but still returns the unchanged file, so the caller can go on.
  ADD_FAILURE() << "no start-of-frame segment";
  return file;
}

Bytes garbage(std::size_t size) {
  Bytes bytes(size);
  // The constant seed gives the same bytes on every run. The upper bits of the state are used
  // because the low bits of such a generator repeat after short cycles.
  std::uint32_t state = 99;
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 16);
  return bytes;
}

TEST(DecodeImage, SniffsTheFormatFromMagicBytes) {
  EXPECT_EQ(sniffImageFormat(validPng()), ImageFormat::Png);
  EXPECT_EQ(sniffImageFormat(validJpeg()), ImageFormat::Jpeg);
  EXPECT_EQ(sniffImageFormat(Bytes{'G', 'I', 'F', '8', '9', 'a'}), ImageFormat::Unknown);
  // A file shorter than the signature must be unknown, even though it starts like a PNG.
  EXPECT_EQ(sniffImageFormat(Bytes{0x89, 'P'}), ImageFormat::Unknown);

  Log log(8, false);
  for (const Bytes& file : {validPng(), validJpeg()}) {
    auto image = decodeImage(file, "good", log);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 64);
    EXPECT_EQ(image->height, 48);
  }
  EXPECT_TRUE(log.recent().empty());
}

TEST(DecodeImage, RefusesBadInputWithOneLineNamingIt) {
  const Bytes png = validPng();
  // Changing a byte here leaves the header intact but contradicts the checksum of the IDAT chunk.
  const std::size_t firstDataByte = 8 + 25 + 8 + 2;  // signature, IHDR, IDAT head, zlib head
  Bytes pngWithBadStream =
      test::pngFile({test::pngHeader(4, 4, 8, 2), test::pngChunk("IDAT", garbage(40)), test::pngEnd()});
  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;  // part of the log line
  };
  // A megapixel counts 2^20 pixels, so the cap is 4096 x 4096 = 16777216, and one more column is
  // 4096 pixels too many. 20000x20000 breaks both limits and must be reported for its side, so
  // that check comes first.
  const Case cases[] = {
      {"empty.png", {}, "empty file"},
      {"noise.bin", garbage(4096), "not a PNG or JPEG"},
      {"signature-only.png", Bytes(png.begin(), png.begin() + 8), "corrupt PNG"},
      {"truncated.png", truncated(png), "corrupt PNG"},
      {"bad-checksum.png", withByteFlipped(png, firstDataByte), "corrupt PNG"},
      {"bad-stream.png", pngWithBadStream, "corrupt PNG"},
      {"huge-side.png", pngDeclaring(20000, 20000), "20000x20000 is more than 16384 px on a side"},
      {"huge-area.png", pngDeclaring(10000, 8000), "10000x8000 is more than 16 Mpx"},
      {"square-8000.png", pngDeclaring(8000, 8000), "8000x8000 is more than 16 Mpx"},
      {"just-over.png", pngDeclaring(4097, 4096), "4097x4096 is more than 16 Mpx"},
      {"no-pixels.png", pngDeclaring(0, 10), "corrupt PNG"},
      {"soi-only.jpg", Bytes{0xFF, 0xD8, 0xFF}, "0x0 has no pixels"},
      {"truncated.jpg", truncated(validJpeg()), "corrupt JPEG"},
      {"scrambled.jpg",
       [] {
         Bytes file = validJpeg();
         // Overwrites every seventh byte from a third of the way in, but spares the last two so
         // the end marker remains.
         for (std::size_t i = file.size() / 3; i < file.size() - 2; i += 7) file[i] = 0xFF;
         return file;
       }(),
       "corrupt JPEG"},
      {"huge-side.jpg", jpegDeclaring(20000, 20000), "20000x20000 is more than 16384 px on a side"},
      {"huge-area.jpg", jpegDeclaring(9000, 9000), "9000x9000 is more than 16 Mpx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log log(8, false);
    EXPECT_FALSE(decodeImage(c.bytes, c.name, log));
    auto lines = log.recent();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(std::string("image ") + c.name + " refused: "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
  }
}

TEST(DecodeImage, ACallersOwnLimitsReplaceTheAppCap) {
  // The side may now be 20000 and the area 33554432 pixels. 4097x4096 fits, 8000x8000 with 64
  // million does not, and a side of 20001 is one too long.
  const ImageLimits larger{20000, std::int64_t{32} << 20};
  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"just-over.png", pngDeclaring(4097, 4096), "corrupt PNG"},  // past the size check, then short of data
      {"wide.jpg", jpegDeclaring(20001, 100), "20001x100 is more than 20000 px on a side"},
      {"huge-area.png", pngDeclaring(8000, 8000), "8000x8000 is more than 32 Mpx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Log log(8, false);
    EXPECT_FALSE(decodeImage(c.bytes, c.name, log, larger));
    ASSERT_EQ(log.recent().size(), 1u);
    EXPECT_NE(log.recent()[0].find(c.reason), std::string::npos) << log.recent()[0];
  }
}

TEST(DecodeImage, DamagedFilesDecodeOrAreRefusedButNeverCrash) {
  // The constant seed makes a failing round repeatable.
  std::mt19937 random(7);
  for (const Bytes& original : {validPng(), validJpeg()})
    for (int round = 0; round < 300; ++round) {
      Bytes file = original;
      // Overwrites one to four random positions, in turn from round to round.
      for (int flips = 1 + round % 4; flips > 0; --flips)
        file[random() % file.size()] = static_cast<std::uint8_t>(random());
      // Every third round also cuts the file to a random shorter length, which may be zero.
      if (round % 3 == 0) file.resize(random() % file.size());
      Log log(8, false);
      auto image = decodeImage(file, "damaged", log);
      EXPECT_EQ(log.recent().size(), image ? 0u : 1u);
    }
}

}  // namespace
}  // namespace engine
