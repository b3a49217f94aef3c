/*
 * Checks that camera frames become RGBA pictures, first through the JPEG decoder alone and then
 * through the decoder chosen by pixel format. A synthetic gradient is compressed in memory,
 * optionally stripped of its Huffman tables or cut short, and decoded again, so no sample files
 * are needed. Since JPEG loses detail, the round trip is judged by mean difference, while two
 * decodes of the same picture data must match exactly.
 */
#include "hosts/desktop/v4l2/mjpeg_decoder.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <vector>

#include "hosts/desktop/v4l2/frame_decoder.h"

namespace hosts {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture with smooth gradients, as a camera sees, so JPEG keeps it close.
engine::Image gradient(int width, int height) {
  engine::Image picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = picture.pixel(x, y);
      // Scaling by the width keeps the value in a byte: at width 64 the last column gives 255 * 63
      // / 64 = 251.
      pixel[0] = static_cast<std::uint8_t>(255 * x / width);
      pixel[1] = static_cast<std::uint8_t>(255 * y / height);
      pixel[2] = 128;
      pixel[3] = 255;
    }
  }
  return picture;
}

// Webcams send 4:2:2 JPEG.
Bytes encodeJpeg(const engine::Image& picture) {
  tjhandle encoder = tjInitCompress();
  unsigned char* data = nullptr;
  unsigned long size = 0;
  // With data null and size 0, TurboJPEG allocates the output itself, so it must be released with
  // tjFree. The 0 after the width means rows without padding.
  int result = tjCompress2(encoder, picture.rgba.data(), picture.width, 0, picture.height, TJPF_RGBA, &data, &size,
                           TJSAMP_422, 95, 0);
  Bytes jpeg = result == 0 ? Bytes(data, data + size) : Bytes();
  tjFree(data);
  tjDestroy(encoder);
  return jpeg;
}

// The JPEG without its Huffman tables (DHT segments), as many webcams send it.
Bytes withoutHuffmanTables(const Bytes& jpeg) {
  Bytes stripped(jpeg.begin(), jpeg.begin() + 2);
  std::size_t at = 2;
  // Walks the header segments after the two-byte start marker and stops at 0xda, start of scan,
  // because the compressed data behind it is no longer a chain of segments with lengths.
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xff && jpeg[at + 1] != 0xda) {
    // The big-endian length field counts its own two bytes but not the marker's two: a field of
    // 0x00 0x43 is 67, so the step is 69 bytes.
    std::size_t length = 2 + (jpeg[at + 2] << 8 | jpeg[at + 3]);
    if (jpeg[at + 1] != 0xc4) stripped.insert(stripped.end(), jpeg.begin() + at, jpeg.begin() + at + length);
    at += length;
  }
  stripped.insert(stripped.end(), jpeg.begin() + at, jpeg.end());
  return stripped;
}

// Averages over all four channels, alpha included. It indexes b by a's size, so callers compare
// the dimensions first.
double meanDifference(const engine::Image& a, const engine::Image& b) {
  double total = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) total += std::abs(a.rgba[i] - b.rgba[i]);
  return total / a.rgba.size();
}

TEST(MjpegDecoder, DecodesAFrameCloseToTheOriginal) {
  engine::Image original = gradient(64, 48);
  MjpegDecoder decoder;
  engine::Image out;
  std::string error;
  ASSERT_TRUE(decoder.decode(encodeJpeg(original), out, error)) << error;
  ASSERT_EQ(out.width, 64);
  ASSERT_EQ(out.height, 48);
  EXPECT_LT(meanDifference(out, original), 3.0);
}

TEST(MjpegDecoder, DecodesFramesWithoutHuffmanTablesTheSame) {
  Bytes jpeg = encodeJpeg(gradient(64, 48));
  Bytes stripped = withoutHuffmanTables(jpeg);
  ASSERT_LT(stripped.size(), jpeg.size()) << "the test JPEG had Huffman tables to strip";
  MjpegDecoder decoder;
  engine::Image full;
  engine::Image bare;
  std::string error;
  ASSERT_TRUE(decoder.decode(jpeg, full, error)) << error;
  ASSERT_TRUE(decoder.decode(stripped, bare, error)) << error;
  // Exact equality holds only if the decoder fills in the same tables that the encoder wrote.
  EXPECT_EQ(bare.rgba, full.rgba);
}

TEST(MjpegDecoder, ShowsAFrameCutShortButRefusesOneWithNoPicture) {
  Bytes jpeg = encodeJpeg(gradient(64, 48));
  MjpegDecoder decoder;
  engine::Image out;
  std::string error;
  EXPECT_TRUE(decoder.decode(Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() * 3 / 4), out, error)) << error;
  EXPECT_EQ(out.width, 64);

  // No bytes, a header that ends before any image data, and bytes without a JPEG start marker.
  const Bytes refused[] = {{}, Bytes(jpeg.begin(), jpeg.begin() + 20), Bytes(1000, 0x55)};
  for (const auto& frame : refused) {
    error.clear();
    EXPECT_FALSE(decoder.decode(frame, out, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(FrameDecoder, DecodesTheFormatItWasMadeFor) {
  Bytes jpeg = encodeJpeg(gradient(32, 16));
  engine::Image out;
  std::string error;
  for (std::uint32_t fourcc : {V4L2_PIX_FMT_MJPEG, V4L2_PIX_FMT_JPEG}) {
    FrameDecoder decoder({fourcc, {32, 16, 0}});
    EXPECT_TRUE(decoder.decode(jpeg, out, error)) << error;
  }
  // A row length of 0 from the driver means unpadded rows.
  FrameDecoder rgb({V4L2_PIX_FMT_RGB24, {32, 16, 0}});
  EXPECT_TRUE(rgb.decode(Bytes(32 * 16 * 3, 128), out, error)) << error;
  FrameDecoder yuyv({V4L2_PIX_FMT_YUYV, {32, 16, 0}});
  EXPECT_TRUE(yuyv.decode(Bytes(32 * 16 * 2, 128), out, error)) << error;
  // A 32x16 YUYV frame needs 32 * 2 * 16 = 1024 bytes.
  EXPECT_FALSE(yuyv.decode(Bytes(100, 128), out, error));
  EXPECT_EQ(error, "YUYV frame of 100 bytes is too short for 32x16");
}

TEST(FrameDecoder, RefusesFormatsLeftToLibv4l2) {
  EXPECT_EQ(fourccName(V4L2_PIX_FMT_NV12), "NV12");
  EXPECT_FALSE(FrameDecoder::decodes(V4L2_PIX_FMT_NV12));
  EXPECT_THROW(FrameDecoder({V4L2_PIX_FMT_NV12, {32, 16, 32}}), std::runtime_error);
}

}  // namespace
}  // namespace hosts
