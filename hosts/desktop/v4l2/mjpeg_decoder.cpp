/*
 * Decompresses JPEG frames to RGBA with one TurboJPEG handle that lives as long as the decoder.
 * Each frame has its header read first, because the picture must have the right size before the
 * pixels are written into it.
 */
#include "hosts/desktop/v4l2/mjpeg_decoder.h"

#include <turbojpeg.h>

#include <stdexcept>

#include "hosts/desktop/v4l2/pixel_conversion.h"

namespace hosts {

MjpegDecoder::MjpegDecoder() : handle_(tjInitDecompress()) {
  if (!handle_) throw std::runtime_error(std::string("cannot start the JPEG decoder: ") + tjGetErrorStr2(nullptr));
}

MjpegDecoder::~MjpegDecoder() { tjDestroy(handle_); }

bool MjpegDecoder::decode(std::span<const std::uint8_t> frame, engine::Image& out, std::string& error) {
  if (frame.empty()) {
    error = "empty JPEG frame";
    return false;
  }
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  auto size = static_cast<unsigned long>(frame.size());
  if (tjDecompressHeader3(handle_, frame.data(), size, &width, &height, &subsampling, &colorspace) != 0) {
    error = tjGetErrorStr2(handle_);
    return false;
  }
  // Checked before any memory is taken: 16384 is the largest side that passes, and 16385 drops the
  // frame.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    error = "JPEG frame of impossible size " + std::to_string(width) + "x" + std::to_string(height);
    return false;
  }
  // The decompressor writes width x 4 bytes for each row, since a pitch of 0 means rows without
  // padding.
  resizePicture(out, width, height);
  // A warning (say, a frame cut short by the USB link) still leaves a picture
  // worth showing; only errors drop the frame.
  if (tjDecompress2(handle_, frame.data(), size, out.rgba.data(), width, 0, height, TJPF_RGBA, 0) != 0 &&
      tjGetErrorCode(handle_) != TJERR_WARNING) {
    error = tjGetErrorStr2(handle_);
    return false;
  }
  return true;
}

}  // namespace hosts
