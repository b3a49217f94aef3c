/*
 * Decodes a capture buffer by one of two routes fixed at construction: JPEG data goes to an
 * MjpegDecoder, while YUYV and RGB24 go to the row converters with the layout the driver reported.
 * The constructor refuses other formats, so decode() can treat whatever is neither JPEG nor YUYV
 * as RGB24.
 */
#include "hosts/desktop/v4l2/frame_decoder.h"

#include <linux/videodev2.h>

#include <stdexcept>

namespace hosts {

std::string fourccName(std::uint32_t fourcc) {
  std::string name;
  // The first letter sits in the lowest byte: 0x56595559 reads as 'Y', 'U', 'Y', 'V'. Unprintable
  // bytes become '?' to keep messages readable.
  for (int shift = 0; shift < 32; shift += 8) {
    char letter = static_cast<char>((fourcc >> shift) & 0xff);
    name += (letter >= ' ' && letter <= '~') ? letter : '?';
  }
  return name;
}

bool FrameDecoder::decodes(std::uint32_t fourcc) {
  return fourcc == V4L2_PIX_FMT_YUYV || fourcc == V4L2_PIX_FMT_MJPEG || fourcc == V4L2_PIX_FMT_JPEG ||
         fourcc == V4L2_PIX_FMT_RGB24;
}

FrameDecoder::FrameDecoder(const FrameFormat& format) : format_(format) {
  if (!decodes(format.fourcc)) throw std::runtime_error("cannot decode " + fourccName(format.fourcc) + " frames");
  if (format.fourcc == V4L2_PIX_FMT_MJPEG || format.fourcc == V4L2_PIX_FMT_JPEG) {
    mjpeg_.emplace();
    return;
  }
  // A driver may leave the row length of a packed format at 0: no padding.
  if (format_.layout.bytesPerLine == 0) {
    // For a width of 640 this gives 1280 bytes for YUYV and 1920 for RGB24.
    format_.layout.bytesPerLine =
        format.fourcc == V4L2_PIX_FMT_YUYV ? yuyvRowBytes(format.layout.width) : rgb24RowBytes(format.layout.width);
  }
}

bool FrameDecoder::decode(std::span<const std::uint8_t> frame, engine::Image& out, std::string& error) {
  if (mjpeg_) return mjpeg_->decode(frame, out, error);
  bool converted = format_.fourcc == V4L2_PIX_FMT_YUYV ? yuyvToRgba(frame, format_.layout, out)
                                                       : rgb24ToRgba(frame, format_.layout, out);
  if (!converted) {
    error = fourccName(format_.fourcc) + " frame of " + std::to_string(frame.size()) + " bytes is too short for " +
            std::to_string(format_.layout.width) + "x" + std::to_string(format_.layout.height);
  }
  return converted;
}

}  // namespace hosts
