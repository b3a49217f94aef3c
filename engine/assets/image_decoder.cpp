/*
 * Picks the decoder for an image by its first bytes and passes the caller's name, log and limits
 * on to it.
 */
#include "engine/assets/image_decoder.h"

#include <algorithm>
#include <array>

#include "engine/assets/image_guard.h"
#include "engine/assets/jpeg_codec.h"
#include "engine/assets/png_codec.h"

namespace engine {

ImageFormat sniffImageFormat(std::span<const std::uint8_t> bytes) {
  constexpr std::array<std::uint8_t, 8> pngMagic{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  constexpr std::array<std::uint8_t, 3> jpegMagic{0xFF, 0xD8, 0xFF};
  auto startsWith = [&](auto magic) {
    // The size is compared first, so input shorter than the magic is no match and is not read past
    // its end.
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
  };
  if (startsWith(pngMagic)) return ImageFormat::Png;
  if (startsWith(jpegMagic)) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, std::string_view name, Log& log,
                                 const ImageLimits& limits) {
  switch (sniffImageFormat(bytes)) {
    case ImageFormat::Png: return decodePng(bytes, name, log, limits);
    case ImageFormat::Jpeg: return decodeJpeg(bytes, name, log, limits);
    case ImageFormat::Unknown: break;
  }
  // Only unknown formats get here; the other cases return the codec's result directly, so this
  // adds no second log line to theirs.
  refuseImage(log, name, bytes.empty() ? "empty file" : "not a PNG or JPEG file");
  return std::nullopt;
}

}  // namespace engine
