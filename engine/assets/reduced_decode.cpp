/*
 * Turns PNG or JPEG bytes into a picture small enough for display. The head of the source is read
 * first and decides the path: a JPEG goes to the stream decoder as that head plus the source still
 * holding the rest, while a PNG is gathered whole, decoded and then shrunk. The overload for bytes
 * in memory wraps them in a source and takes the same path.
 */
#include "engine/assets/reduced_decode.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/image_decoder.h"
#include "engine/assets/image_guard.h"
#include "engine/assets/image_ops.h"
#include "engine/assets/jpeg_stream_decoder.h"
#include "engine/assets/png_codec.h"

namespace engine {
namespace {

// Rounds up, so a side of at least 1 never becomes 0: 1001 at 4 eighths is (4004 + 7) / 8 = 501.
int scaled(int side, int eighths) { return (side * eighths + 7) / 8; }  // as libjpeg rounds

std::optional<ReducedImage> decodePngReduced(std::span<const std::uint8_t> bytes, std::string_view name, Log& log,
                                             WorkingSize size) {
  std::optional<Image> image = decodePng(bytes, name, log);
  if (!image) return std::nullopt;
  ReducedImage result{{}, image->width, image->height};
  const int longSide = std::max(image->width, image->height);
  if (longSide > size.longSideAtMost) {
    const double k = static_cast<double>(size.longSideAtMost) / longSide;
    // Truncation can reach 0, hence the floor of 1: 8192 x 1 with a limit of 4096 has k = 0.5 and
    // becomes 4096 x 1.
    result.image = resizeBilinear(*image, std::max(1, static_cast<int>(image->width * k)),
                                  std::max(1, static_cast<int>(image->height * k)));
  } else {
    result.image = std::move(*image);
  }
  return result;
}

}  // namespace

int jpegEighthsFor(int width, int height, WorkingSize size) {
  int within = 0;
  // libjpeg-turbo has SIMD code for these scales only; 3/8 decodes slower than 1/2.
  for (int eighths : {1, 2, 4, 8}) {
    const int w = scaled(width, eighths), h = scaled(height, eighths);
    // Sizes only grow from here, so the first one too long ends the search. For 6000 x 1000 with
    // limits 1080 and 4096, 4 eighths gives 3000 x 500, 8 is too long, and 4 is returned.
    if (std::max(w, h) > size.longSideAtMost) break;
    within = eighths;
    if (std::min(w, h) >= size.shortSideAtLeast) return eighths;
  }
  return within;
}

std::optional<ReducedImage> decodeImageReduced(ByteSource& source, std::string_view name, Log& log, WorkingSize size) {
  // Enough of the head to tell the format; a JPEG takes the rest a chunk at a time.
  std::vector<std::uint8_t> bytes(64 * 1024);
  std::size_t filled = 0;
  // A read may deliver less than asked for, so only a count of 0 means the end.
  while (filled < bytes.size()) {
    const std::optional<std::size_t> count = source.read(std::span(bytes).subspan(filled));
    if (!count) {
      refuseImage(log, name, "cannot be read (" + source.problem() + ")");
      return std::nullopt;
    }
    if (*count == 0) break;
    filled += *count;
  }
  bytes.resize(filled);
  switch (sniffImageFormat(bytes)) {
    case ImageFormat::Jpeg: return decodeJpegStream(source, bytes, name, log, size);
    case ImageFormat::Png: {
      // A file that ended within the head is read once more here, so a source must keep reporting
      // 0 after its end.
      for (std::uint8_t chunk[64 * 1024];;) {
        const std::optional<std::size_t> count = source.read(chunk);
        if (!count) {
          refuseImage(log, name, "cannot be read (" + source.problem() + ")");
          return std::nullopt;
        }
        if (*count == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + *count);
      }
      return decodePngReduced(bytes, name, log, size);
    }
    case ImageFormat::Unknown: break;
  }
  refuseImage(log, name, bytes.empty() ? "empty file" : "not a PNG or JPEG file");
  return std::nullopt;
}

std::optional<ReducedImage> decodeImageReduced(std::span<const std::uint8_t> bytes, std::string_view name, Log& log,
                                               WorkingSize size) {
  MemoryByteSource source(bytes);
  return decodeImageReduced(source, name, log, size);
}

}  // namespace engine
