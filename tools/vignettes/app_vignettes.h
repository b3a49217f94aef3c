#pragma once
#include <array>
#include <string>

#include "tools/vignettes/vignette_painter.h"

namespace tools {

struct NamedVignette {
  std::string fileName;
  VignetteStyle style;
};

constexpr int kVignetteSize = 1024;

// The app's overlays by index: 0 a soft dark oval (with look 0), 1 a light
// round shade nobody shows at present, 2 a soft white edge (with look 12).
std::array<NamedVignette, 3> appVignettes();

}  // namespace tools
