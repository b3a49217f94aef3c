#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/thread_pool.h"
#include "engine/grading/lut3d.h"
#include "tools/looks/look_recipe.h"
#include "tools/measure/look_photos.h"

namespace tools {

// What the looks are held to: apart from each other on real photographs,
// highlights and shadows kept on the ramps a camera sees most, and faces
// that still look like faces.
struct LookLimits {
  double minMeanDifference = 8;  // in 8-bit steps, averaged over every channel of every photo pixel
  double maxClipShare = 0.02;    // of a ramp's values pushed to 0 or 255
  // Skin: hue in degrees (negative towards magenta), saturation as HSV's.
  double skinHueLow = -10, skinHueHigh = 50;
  double skinSaturationLow = 0.08, skinSaturationHigh = 0.72;
};

struct NamedLut {
  std::string name;
  engine::Lut3D lut;
};

// The baked strip of every look in `looks`, from the folder lookbake wrote.
std::optional<std::vector<NamedLut>> readBakedLooks(std::span<const LookRecipe> looks,
                                                    const std::filesystem::path& folder, engine::Log& log);

enum class Ramp { Grey, Skin, Sky };
constexpr std::array<Ramp, 3> kRamps = {Ramp::Grey, Ramp::Skin, Ramp::Sky};
const char* rampName(Ramp ramp);

// The share of a ramp's channel values that a look pushes to 0 (low) or 255
// (high) where the ramp itself is inside.
struct ClipShare {
  double low = 0, high = 0;
};

struct SkinReading {
  double hue = 0, saturation = 0;
  std::string where;  // which patch
};

struct LookMeasures {
  std::string name;
  int nearest = -1;                // the most similar other look
  double nearestDifference = 0;    // its mean difference, 8-bit steps
  std::array<ClipShare, 3> clips;  // by kRamps
  bool skinChecked = false;        // false for looks that are plainly stylised
  SkinReading worstSkin;           // the patch nearest to (or furthest past) the plausible range
};

struct LookTable {
  std::vector<LookMeasures> looks;
  std::vector<double> differences;  // looks.size() squared, row by row
  double difference(std::size_t a, std::size_t b) const { return differences[a * looks.size() + b]; }
};

// Looks that are plainly stylised (black and white), where skin has no hue to keep.
bool isPlainlyStylised(const std::string& lookName);
// Looks whose name promises crushed blacks.
bool mayCrushBlacks(const std::string& lookName);

// Grades the photographs and ramps by every look with the app's own grade and
// measures them.
LookTable measureLooks(std::span<const NamedLut> looks, std::span<const LoadedPhoto> photos, const LookLimits& limits,
                       engine::ThreadPool& threads);

// The clip share that counts against the limit, after what the name allows.
double countedClipShare(const LookMeasures& look, Ramp ramp);
bool skinPlausible(const SkinReading& reading, const LookLimits& limits);

// One line per limit a look breaks; empty when every limit holds.
std::vector<std::string> limitBreaches(const LookTable& table, const LookLimits& limits);

}  // namespace tools
