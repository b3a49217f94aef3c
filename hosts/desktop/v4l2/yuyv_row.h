#pragma once
#include <cstdint>

namespace hosts {

// One row of YUYV 4:2:2 (Y0 U Y1 V, limited-range BT.601) to RGBA8, with the
// CPU's widest SIMD. `in` holds (width + 1) / 2 pairs, `out` width pixels.
void yuyvRowToRgba(const std::uint8_t* in, std::uint8_t* out, int width);

}  // namespace hosts
