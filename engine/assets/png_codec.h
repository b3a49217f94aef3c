#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/core/thread_pool.h"

namespace engine {

// Any PNG (grey, grey+alpha, palette, RGB, RGBA; 1 to 16 bits; interlaced or not) as
// RGBA8. Bad or oversized input is refused with one log line naming `name`.
std::optional<Image> decodePng(std::span<const std::uint8_t> bytes, std::string_view name, Log& log);

// The per-row predictor PNG applies before deflate. Adaptive picks, row by row, the one
// with the smallest sum of absolute residuals (the usual heuristic, as libpng does).
enum class PngFilter { None, Sub, Up, Average, Paeth, Adaptive };

struct PngEncodeOptions {
  // zlib level 0-9. 4 is the default: on noisy camera frames it compresses as well as
  // 6-9 (noise defeats their longer match searches, which only cost time) at under a
  // third of level 6's time, while 1-3 make files 11-19 % larger. On the 1080x1080 frame
  // of bench/bench_png.cpp it writes a file 2 % smaller than ImageMagick's default in
  // 1/50 of its time with a 15-thread pool, or 1/6 on the calling thread alone.
  int compressionLevel = 4;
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
