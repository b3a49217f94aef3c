/*
 * Writes the refusal line for images and checks their dimensions against the limits.
 */
#include "engine/assets/image_guard.h"

#include <string>

namespace engine {

void refuseImage(Log& log, std::string_view name, std::string_view reason) {
  std::string line = "image ";
  line.append(name).append(" refused: ").append(reason);
  log.warning(line);
}

bool imageSizeAllowed(std::int64_t width, std::int64_t height, std::string_view name, Log& log,
                      const ImageLimits& limits) {
  // Stays empty when the size is accepted. Sides are tested before the area, so under the default
  // limits the product is at most 16384 * 16384; 5000x4000 passes the side test but exceeds
  // 16777216 pixels and is refused.
  std::string limit;
  if (width <= 0 || height <= 0)
    limit = "has no pixels";
  else if (width > limits.maxSide || height > limits.maxSide)
    limit = "is more than " + std::to_string(limits.maxSide) + " px on a side";
  else if (width * height > limits.maxPixels)
    limit = "is more than " + std::to_string(limits.maxPixels >> 20) + " Mpx";
  if (limit.empty()) return true;
  refuseImage(log, name, std::to_string(width) + "x" + std::to_string(height) + " " + limit);
  return false;
}

}  // namespace engine
