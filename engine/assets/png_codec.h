#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/image_guard.h"
#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/core/thread_pool.h"

namespace engine {

// Any PNG (grey, grey+alpha, palette, RGB, RGBA; 1 to 16 bits; interlaced or not) as
// RGBA8. Bad or oversized input is refused with one log line naming `name`.
std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::string_view name, Log& log,
                               const ImageLimits& limits = kAppImageLimits);

// The per-row predictor PNG applies before deflate. Adaptive picks, row by row, the one
// with the smallest sum of absolute residuals (the usual heuristic, as libpng does).
enum class PngFilter { None, Sub, Up, Average, Paeth, Adaptive };

struct PngEncodeOptions {
  // Unset (the default, for camera pictures): no match search. Camera noise leaves no
  // repeats worth finding, so each strip is sent as literals with a Huffman code of its
  // own, or run-length matched when it is mostly flat. On the frames of
  // bench/bench_png.cpp this writes files 0.89x (camera-like) and 1.0x (noise-like) the
  // size of ImageMagick's default, on one thread in under a tenth of its time.
  // A zlib level 0-9 with its full match search suits pictures with repeated detail
  // (LUT strips, interface pictures) where size matters more than time.
  std::optional<int> compressionLevel;
  PngFilter filter = PngFilter::Adaptive;
  // Filtering and deflate run on the pool's threads (the engine's, so nothing is started
  // per picture); nullptr encodes on the calling thread alone. The file is the same byte
  // for byte either way, because the strips it is cut into do not depend on the threads.
  ThreadPool* pool = nullptr;
};

// Writes RGB when every pixel is opaque (camera frames and screenshots are, and it
// leaves a quarter less to compress), else RGBA. Decoding gives back exactly `image`.
std::vector<std::uint8_t> encodePng(const Image& image, const PngEncodeOptions& options = {});

}  // namespace engine
