#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/image.h"

namespace hosts {

// Decodes the JPEG frames of an MJPEG webcam, including the common ones
// that leave out their Huffman tables. One decoder per capture thread.
class MjpegDecoder {
 public:
  // The largest side accepted, so a corrupt header cannot ask for gigabytes.
  static constexpr int kMaxSide = 16384;

  MjpegDecoder();
  ~MjpegDecoder();
  MjpegDecoder(const MjpegDecoder&) = delete;
  MjpegDecoder& operator=(const MjpegDecoder&) = delete;

  // Writes the frame into `out` (reusing its memory when the size matches).
  // False, with the reason in `error`, for data that is not a usable JPEG;
  // `out` may then hold anything.
  bool decode(std::span<const std::uint8_t> frame, engine::Image& out, std::string& error);

 private:
  void* handle_;  // tjhandle, kept out of this header
};

}  // namespace hosts
