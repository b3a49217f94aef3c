/*
 * Resolves a layer name to its index and writes it to the ParticleRenderer on the same object,
 * which has to exist for anything to happen. An unknown name is logged and leaves layer and order
 * as they were, but the start colour is still drawn.
 */
#include "app/core/particles_sorting_layers.h"

#include <array>

#include "app/core/sorting_layers.h"
#include "engine/core/log.h"
#include "engine/graphics/particle_renderer.h"
#include "engine/platform/random.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

// Scales 0-255 channels to 0-1 with full alpha, so 235 becomes about 0.92.
constexpr Color rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Red, cyan, yellow, blue, green, magenta, white.
constexpr std::array<Color, 7> kStartColours{rgb(255, 0, 0), rgb(0, 255, 255), rgb(255, 235, 4),  rgb(0, 0, 255),
                                             rgb(0, 255, 0), rgb(255, 0, 255), rgb(255, 255, 255)};

}  // namespace

void ParticlesSortingLayers::onEnable() {
  ParticleRenderer* particles = object().getComponent<ParticleRenderer>();
  if (!particles) return;
  if (std::optional<int> layer = sortingLayerIndex(ime_lejera)) {
    particles->sortingLayer = *layer;
    particles->sortingOrder = rb_u_lejeru;
  } else {
    scene().log().warning("ParticlesSortingLayers on " + object().path() + ": no draw-order layer \"" + ime_lejera +
                          "\"");
  }
  // The drawn number indexes kStartColours directly, so the bound 7 has to change together with
  // the table's size.
  if (random_pocetna_boja)
    particles->emitter.setStartColor(kStartColours[static_cast<std::size_t>(engine().random().range(0, 7))]);
}

void ParticlesSortingLayers::describe(FieldVisitor& v) const {
  v.field("ime_lejera", ime_lejera);
  v.field("rb_u_lejeru", rb_u_lejeru);
  v.field("random_pocetna_boja", random_pocetna_boja);
}
