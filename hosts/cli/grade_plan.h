#pragma once
#include <string>
#include <vector>

#include "hosts/cli/grade_options.h"

namespace cli {

// One picture to grade and where its graded copy goes.
struct PlannedPicture {
  std::string source;
  std::string target;
  OutputFormat format = OutputFormat::Jpeg;
};

// An input that is refused before any work, with its one line.
struct RefusedInput {
  std::string source;
  std::string reason;
};

struct GradePlan {
  std::vector<PlannedPicture> pictures;
  std::vector<RefusedInput> refused;
};

// The pictures the inputs stand for, in the order given (a folder's pictures sorted by
// name). A folder stands for the .jpg, .jpeg and .png files directly in it that are no
// graded copies with this look already; a named file is tried whatever its name. Two
// inputs that would write the same file are refused after the first.
GradePlan planGrade(const std::vector<std::string>& inputs, const std::string& lookLabel, const GradeOptions& options);

// The graded copy's file name: IMG_0001.jpg with the look "casual" as JPEG gives
// IMG_0001-casual.jpg.
std::string gradedName(const std::string& sourceName, const std::string& lookLabel, OutputFormat format);

}  // namespace cli
