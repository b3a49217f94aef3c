#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/image.h"
#include "hosts/desktop/v4l2/mjpeg_decoder.h"
#include "hosts/desktop/v4l2/pixel_conversion.h"

namespace hosts {

// What a capture buffer holds: a V4L2 pixel format code and, for the
// uncompressed ones, where its pixels lie.
struct FrameFormat {
  std::uint32_t fourcc = 0;
  PlaneLayout layout;
};

// The four letters of a pixel format code, for messages ("YUYV").
std::string fourccName(std::uint32_t fourcc);

// Turns capture buffers of one format into RGBA pictures.
class FrameDecoder {
 public:
  // YUYV, MJPEG/JPEG and RGB24; the rest is libv4l2's job.
  static bool decodes(std::uint32_t fourcc);

  // Throws std::runtime_error for a format it does not decode.
  explicit FrameDecoder(const FrameFormat& format);

  // Writes the frame into `out`, reusing its memory when the size matches.
  // False, with the reason in `error`, for a frame that cannot be decoded.
  bool decode(std::span<const std::uint8_t> frame, engine::Image& out, std::string& error);

 private:
  FrameFormat format_;
  std::optional<MjpegDecoder> mjpeg_;
};

}  // namespace hosts
