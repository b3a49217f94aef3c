#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/image.h"
#include "engine/grading/packed_lut.h"
#include "hosts/cli/look_library.h"

namespace cli {

// The look a grade run applies, ready for the pixels.
struct GradeLook {
  std::string label;  // what the graded files' names end in ("casual")
  engine::PackedLut table;
  std::optional<engine::Image> vignette;
};

// The look that --look names: a .cube file when the text ends in ".cube", else a
// shipped look by number or name. nullopt, with one line in `problem`,
// when there is no such look or its files cannot be read.
std::optional<GradeLook> chooseGradeLook(std::string_view look, bool withVignette, const LookLibrary& library,
                                         std::string& problem);

}  // namespace cli
