#include <spng.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/image_guard.h"
#include "engine/assets/png_codec.h"

namespace engine {
namespace {

// Text and profile chunks are kept in memory while decoding; a compressed text chunk
// could otherwise inflate into gigabytes.
constexpr std::size_t kMetadataCacheLimit = 16 << 20;

using SpngContext = std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)>;

std::string pngError(int code) { return std::string("corrupt PNG (") + spng_strerror(code) + ")"; }

// libspng's 8-bit output keeps the high byte of 16-bit samples, which darkens by half a
// step on average; rows of 16-bit samples are rounded to the nearest 8-bit value instead.
// An interlaced file has its rows in seven passes and keeps libspng's conversion.
int decodeSixteenBitRows(spng_ctx* context, Image& image) {
  if (int error = spng_decode_image(context, nullptr, 0, SPNG_FMT_RGBA16, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE))
    return error;
  std::vector<std::uint16_t> row(static_cast<std::size_t>(image.width) * 4);
  for (int y = 0; y < image.height; ++y) {
    int error = spng_decode_row(context, row.data(), row.size() * sizeof(std::uint16_t));
    if (error && !(error == SPNG_EOI && y == image.height - 1)) return error;
    std::uint8_t* out = image.row(y);
    for (std::size_t i = 0; i < row.size(); ++i) out[i] = static_cast<std::uint8_t>((row[i] * 255u + 32767u) / 65535u);
  }
  return 0;
}

}  // namespace

// libspng decodes 3-12 % faster than libpng here (bench/bench_png.cpp) and checks its input
// more carefully, so it is the PNG reader.
std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::string_view name, Log& log,
                               const ImageLimits& limits) {
  if (bytes.empty()) {
    refuseImage(log, name, "empty file");
    return std::nullopt;
  }
  SpngContext context(spng_ctx_new(0), spng_ctx_free);
  if (!context) {
    refuseImage(log, name, "out of memory");
    return std::nullopt;
  }
  std::size_t chunkLimit = 0, cacheLimit = 0;
  spng_get_chunk_limits(context.get(), &chunkLimit, &cacheLimit);
  spng_set_chunk_limits(context.get(), chunkLimit, kMetadataCacheLimit);
  spng_set_png_buffer(context.get(), bytes.data(), bytes.size());

  spng_ihdr header{};
  if (int error = spng_get_ihdr(context.get(), &header)) {
    refuseImage(log, name, pngError(error));
    return std::nullopt;
  }
  if (!imageSizeAllowed(header.width, header.height, name, log, limits)) return std::nullopt;

  Image image(static_cast<int>(header.width), static_cast<int>(header.height));
  const bool roundSamples = header.bit_depth == 16 && header.interlace_method == 0;
  if (int error = roundSamples ? decodeSixteenBitRows(context.get(), image)
                               : spng_decode_image(context.get(), image.rgba.data(), image.rgba.size(), SPNG_FMT_RGBA8,
                                                   SPNG_DECODE_TRNS)) {
    refuseImage(log, name, pngError(error));
    return std::nullopt;
  }
  return image;
}

}  // namespace engine
