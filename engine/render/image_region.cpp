#include "engine/render/image_region.h"

namespace engine {

ImageRegion regionOf(Image& image, IntRect screenRect) {
  if (!wellFormed(image)) return {};
  const IntRect area = screenRect.intersected({0, 0, image.width, image.height});
  if (area.empty()) return {};
  // The region's top screen row is the picture's row counted from the top.
  const int topRow = image.height - area.top();
  return {image.pixel(area.x, topRow), static_cast<std::ptrdiff_t>(image.width) * 4, area.width, area.height};
}

}  // namespace engine
