/*
 * Turns the text of the look option into a packed colour table, a label for file names and, when
 * asked, a vignette. A .cube file is read and parsed from disk, while other text is looked up in
 * the library of shipped looks. Both ways meet at one check for a missing table, and loaders
 * report their reasons through a local log whose last line becomes the problem text.
 */
#include "hosts/cli/grade_look.h"
#include "hosts/cli/last_log_line.h"

#include <cctype>
#include <filesystem>

#include "engine/grading/cube_file.h"
#include "engine/platform/file_limits.h"
#include "engine/platform/regular_file.h"

namespace cli {
namespace {

// A 65-point table, the largest a .cube may hold, is under 8 MB of text.
constexpr std::size_t kCubeFileLimit = std::size_t{32} << 20;

// Case does not matter, so "Warm.CUBE" is a file. The bare name ".cube" has no extension by
// std::filesystem's rules and is looked up as a shipped look.
bool namesCubeFile(std::string_view look) {
  std::string extension = std::filesystem::path(look).extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".cube";
}

}  // namespace

std::optional<GradeLook> chooseGradeLook(std::string_view look, bool withVignette, const LookLibrary& library,
                                         std::string& problem) {
  engine::Log log(4, false);
  std::optional<engine::Lut3D> table;
  std::string label;
  // Stays unset for a .cube file, which has no shipped number; the library then picks the vignette
  // without one.
  std::optional<int> shippedNumber;
  if (namesCubeFile(look)) {
    const std::string path(look);
    engine::RegularFileRead file = engine::readRegularFile(path, kCubeFileLimit);
    if (!file.bytes) {
      problem = "cannot read " + path + ": " + file.problem;
      return std::nullopt;
    }
    table = engine::parseCube(*file.bytes, path, log);
    label = fileLabel(std::filesystem::path(path).stem().string());
  } else if (const ShippedLook* shipped = library.find(look)) {
    table = library.table(*shipped, log);
    label = fileLabel(shipped->name);
    shippedNumber = shipped->number;
  } else {
    problem = "no look '" + std::string(look) + "'; 'vistora looks' lists them";
    return std::nullopt;
  }
  // Reached by a .cube that does not parse as well as by a shipped look whose table does not load.
  if (!table) {
    problem = lastLogLine(log, "cannot load the look " + std::string(look));
    return std::nullopt;
  }
  GradeLook chosen{label, engine::PackedLut(*table), std::nullopt};
  if (withVignette) {
    chosen.vignette = library.vignette(shippedNumber, log);
    if (!chosen.vignette) {
      problem = lastLogLine(log, "cannot load the vignette");
      return std::nullopt;
    }
  }
  return chosen;
}

}  // namespace cli
