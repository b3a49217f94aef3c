#pragma once
#include <cstdint>

#include "engine/render/quad_setup.h"

namespace engine::raster {

// Draws the pixels of `span` on screen row y; `row` is that row of the target.
void paintRow(const QuadSetup& setup, int y, Span span, std::uint8_t* row);

}  // namespace engine::raster
