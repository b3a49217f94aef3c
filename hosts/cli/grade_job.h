#pragma once
#include <string>

#include "engine/assets/image_guard.h"
#include "engine/core/thread_pool.h"
#include "hosts/cli/grade_look.h"
#include "hosts/cli/grade_plan.h"

namespace cli {

// The largest picture the command line grades: room for 61 Mpx sensors and wide
// panoramas, while a few held at once stay within a few GB. The app's own 16 Mpx cap
// is for pictures it keeps on screen.
inline constexpr engine::ImageLimits kGradeImageLimits{32768, std::int64_t{64} << 20};
// A 64 Mpx PNG of noise is about 200 MB.
inline constexpr std::size_t kGradeFileLimit = std::size_t{256} << 20;

struct GradeSettings {
  const GradeLook& look;
  float strength = 1;
  int quality = 90;
  bool force = false;
};

struct GradeResult {
  enum class Outcome { Done, Skipped, Failed };
  Outcome outcome = Outcome::Done;
  std::string line;  // for the user: what happened to this picture
};

// Reads, decodes, grades, encodes and atomically writes one picture; holds at most one
// decoded copy of it. An existing target is kept unless settings.force.
GradeResult gradeOnePicture(const PlannedPicture& picture, const GradeSettings& settings, engine::ThreadPool& pool);

}  // namespace cli
