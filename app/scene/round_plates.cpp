#include "app/scene/round_plates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/asset_cache.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace round_plates {
namespace {

constexpr int kSide = 256;

// Coverage of a pixel by the band between radii lo and hi (fractions of the
// half side), with a one-pixel soft edge so the circles look smooth.
float band(float r, float lo, float hi) {
  float pixel = 2.0f / kSide;
  auto edge = [&](float d) { return std::clamp(0.5f + d / pixel, 0.0f, 1.0f); };
  return std::min(edge(hi - r), lo <= 0 ? 1.0f : edge(r - lo));
}

template <class Coverage>
TexturePtr draw(Engine& engine, const std::string& name, Coverage coverage) {
  Image image(kSide, kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
      std::uint8_t* p = image.pixel(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<std::uint8_t>(std::lround(255 * coverage(std::sqrt(dx * dx + dy * dy))));
    }
  return engine.assets().createTexture(std::move(image), name);
}

}  // namespace

TexturePtr disc(Engine& engine) {
  return draw(engine, "round disc", [](float r) { return band(r, 0, 0.99f); });
}

TexturePtr shutter(Engine& engine, float inner) {
  return draw(engine, "shutter " + std::to_string(inner),
              [inner](float r) { return std::max(band(r, 0.88f, 0.99f), band(r, 0, inner)); });
}

}  // namespace round_plates
