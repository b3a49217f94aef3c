#pragma once
#include <functional>
#include <vector>

#include "hosts/cli/grade_job.h"

namespace cli {

// At most this many pictures are decoded at once, however many threads grade: a folder
// of 50 Mpx pictures then needs well under 1 GB. Each picture's grade and PNG encoding
// spread over all threads; decoding and JPEG encoding are one thread each, which the
// pictures in flight overlap.
inline constexpr int kPicturesAtOnce = 3;

// Grades every planned picture with `threads` threads in all; `report` is called for
// each result as it comes, one call at a time.
void runGrade(const std::vector<PlannedPicture>& pictures, const GradeSettings& settings, int threads,
              const std::function<void(const GradeResult&)>& report);

}  // namespace cli
