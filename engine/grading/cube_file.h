#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/grading/lut3d.h"

namespace engine {

// The .cube text format of 3D LUTs: keyword lines (TITLE, LUT_3D_SIZE,
// DOMAIN_MIN, DOMAIN_MAX, LUT_3D_INPUT_RANGE), '#' comment lines, blank lines,
// and size^3 lines of three numbers, red varying fastest. Other keywords
// before the data are ignored. A file that cannot be read as a 3D LUT (a 1D
// one included) is refused with one log line naming `name`, the line and the
// fault.
std::optional<Lut3D> parseCube(std::string_view text, std::string_view name, Log& log);

// The table as .cube text, every value written so that it reads back exactly;
// the domain only when it is not the unit cube.
std::string writeCube(const Lut3D& lut, std::string_view title);

}  // namespace engine
