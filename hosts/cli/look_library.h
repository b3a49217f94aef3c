#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/grading/lut3d.h"

namespace cli {

struct ShippedLook {
  int number = 0;    // 0 to 59, as docs/looks.md numbers them
  int slot = 0;      // the LUT strip Looks/lut_NN.png
  std::string name;  // as the app shows it ("Casual")
};

// The looks installed with the app, read from its assets: Looks/looks.txt for the
// numbers, slots and names, Looks/lut_NN.png for the tables and Vignettes/ for the
// overlays. Whatever is shipped is what the command line grades with.
class LookLibrary {
 public:
  // nullopt, with the reason in `problem`, when the list is missing or malformed.
  static std::optional<LookLibrary> load(const std::string& assetRoot, std::string& problem);

  const std::vector<ShippedLook>& looks() const { return looks_; }
  // A look by its number or by its name in any letter case; nullptr when none fits.
  const ShippedLook* find(std::string_view numberOrName) const;

  // The look's table as the camera grades with it; nullopt after a log line.
  std::optional<engine::Lut3D> table(const ShippedLook& look, engine::Log& log) const;
  // The overlay the camera lays over the look with this number, or for looks shown
  // without one (and tables from elsewhere, nullopt) the light round shade; nullopt
  // after a log line.
  std::optional<engine::Image> vignette(std::optional<int> lookNumber, engine::Log& log) const;

 private:
  std::string root_;
  std::vector<ShippedLook> looks_;
};

// The name as it goes into file names: lower case, anything but letters and digits as '-'.
std::string fileLabel(std::string_view name);

}  // namespace cli
