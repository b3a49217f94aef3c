/*
 * Works out which pictures will be graded and where each result goes, without reading or writing
 * any picture. Inputs are taken in order; a folder is replaced by the pictures directly in it,
 * sorted by path. Every source passes through one step that chooses its format and target and
 * refuses a target already claimed. Unusable inputs are collected with a reason, so one bad path
 * does not stop the others.
 */
#include "hosts/cli/grade_plan.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

namespace cli {
namespace fs = std::filesystem;
namespace {

// The cast matters: tolower is undefined for the negative values a plain char can have in
// non-ASCII names.
std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool hasPictureExtension(const fs::path& path) {
  const std::string extension = lowered(path.extension().string());
  return extension == ".jpg" || extension == ".jpeg" || extension == ".png";
}

OutputFormat formatFor(const fs::path& source, const GradeOptions& options) {
  if (options.format) return *options.format;
  return lowered(source.extension().string()) == ".png" ? OutputFormat::Png : OutputFormat::Jpeg;
}

// A picture a folder holds is taken unless it is hidden or a graded copy of this look.
bool takenFromFolder(const fs::directory_entry& entry, const std::string& lookLabel) {
  std::error_code error;
  const fs::path& path = entry.path();
  const std::string name = path.filename().string();
  if (name.starts_with(".") || !entry.is_regular_file(error) || !hasPictureExtension(path)) return false;
  // Keeps a second run over the folder from grading IMG_0001-casual.jpg into
  // IMG_0001-casual-casual.jpg. The stem is lowered but the label is not, so the label must be
  // lower-case to match.
  return !lowered(path.stem().string()).ends_with("-" + lookLabel);
}

}  // namespace

std::string gradedName(const std::string& sourceName, const std::string& lookLabel, OutputFormat format) {
  return fs::path(sourceName).stem().string() + "-" + lookLabel + (format == OutputFormat::Png ? ".png" : ".jpg");
}

GradePlan planGrade(const std::vector<std::string>& inputs, const std::string& lookLabel, const GradeOptions& options) {
  GradePlan plan;
  std::set<fs::path> targets;
  auto add = [&](const fs::path& source) {
    const OutputFormat format = formatFor(source, options);
    const fs::path folder = options.outputFolder ? fs::path(*options.outputFolder) : source.parent_path();
    const fs::path target = folder / gradedName(source.filename().string(), lookLabel, format);
    // "a.jpg" and "a.jpeg" would both become a-casual.jpg; the first keeps the name and the second
    // is refused. Normalizing makes "x/./a" equal to "x/a", but it works on the text alone and
    // does not follow links.
    if (!targets.insert(target.lexically_normal()).second) {
      plan.refused.push_back({source.string(), "another picture is graded to " + target.string() + " already"});
      return;
    }
    plan.pictures.push_back({source.string(), target.string(), format});
  };
  for (const std::string& input : inputs) {
    std::error_code error;
    const fs::path path(input);
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) {
      std::vector<fs::path> pictures;
      // The error_code forms keep an unreadable folder from throwing; a failed step sets `error`,
      // which ends the loop.
      for (auto it = fs::directory_iterator(path, error); !error && it != fs::directory_iterator(); it.increment(error))
        if (takenFromFolder(*it, lookLabel)) pictures.push_back(it->path());
      // A listing that fails halfway drops the pictures found so far, so a folder is planned whole
      // or refused.
      if (error) {
        plan.refused.push_back({input, "cannot list the folder: " + error.message()});
        continue;
      }
      // Directory order is unspecified; sorting makes the plan, and which picture wins a shared
      // target, the same on each run.
      std::sort(pictures.begin(), pictures.end());
      for (const fs::path& picture : pictures) add(picture);
    } else if (!fs::exists(status)) {
      plan.refused.push_back({input, error ? error.message() : "no such file or folder"});
    } else if (!fs::is_regular_file(status)) {
      plan.refused.push_back({input, "not a regular file"});
    } else {
      // A file named outright skips the folder's filters, so a hidden file, another extension or a
      // graded copy is still planned.
      add(path);
    }
  }
  return plan;
}

}  // namespace cli
