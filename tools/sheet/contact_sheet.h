#pragma once
#include <span>
#include <string>

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/text/text_system.h"

namespace tools {

struct SheetTile {
  std::string label;
  engine::Image picture;
};

struct SheetLayout {
  int columns = 10;
  int gap = 8;
  int labelHeight = 24;
  int labelPixelSize = 15;
};

// Equally sized pictures in a grid without gaps, left to right and top to
// bottom: one picture made of several, to grade as one.
engine::Image mosaic(std::span<const engine::Image> pictures, int columns);

// A grid of equally sized pictures on a dark background, left to right and
// top to bottom, each with its label centred under it.
engine::Image composeContactSheet(std::span<const SheetTile> tiles, const SheetLayout& layout, engine::TextSystem& text,
                                  engine::Log& log);

}  // namespace tools
