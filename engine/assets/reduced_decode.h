#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/byte_source.h"
#include "engine/core/image.h"
#include "engine/core/log.h"

namespace engine {

// How large a picture needs to be in memory to be shown: its shorter side at least
// `shortSideAtLeast` pixels where that is possible without enlarging it, its longer
// side never over `longSideAtMost`.
struct WorkingSize {
  int shortSideAtLeast = 0;
  int longSideAtMost = 4096;
};

// A picture decoded at a working size, upright, with the size of the whole picture
// (upright too), so that arithmetic on its proportions stays exact.
struct ReducedImage {
  Image image;
  int fullWidth = 0;
  int fullHeight = 0;
};

// The scale in eighths (1, 2, 4 or 8, the ones libjpeg-turbo decodes with SIMD) a
// JPEG of width x height is decoded at for `size`: the smallest that meets
// shortSideAtLeast within longSideAtMost, else the largest within longSideAtMost; 0
// when even an eighth is too long.
int jpegEighthsFor(int width, int height, WorkingSize size);

// A PNG or JPEG for display. A JPEG is decoded reduced by the DCT scaling of
// libjpeg-turbo and read a chunk at a time, so neither a 48 Mpx phone photo at full
// size nor its file is ever in memory whole: the 16 Mpx limit applies to what is
// decoded, the side limit to the file's header. A PNG is read and decoded whole
// (within the limits) and scaled down when longer than allowed. Refusals as
// decodeImage: one log line naming `name`.
std::optional<ReducedImage> decodeImageReduced(ByteSource& source, std::string_view name, Log& log, WorkingSize size);
// The same for bytes in memory.
std::optional<ReducedImage> decodeImageReduced(std::span<const std::uint8_t> bytes, std::string_view name, Log& log,
                                               WorkingSize size);

}  // namespace engine
