#include "hosts/desktop/v4l2/webcam_settings.h"

namespace hosts {
namespace {

bool isQuarterTurn(int angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }

std::string rotationProblem(int angle, const std::string& whose) {
  return "webcam rotation must be 0, 90, 180 or 270, not " + std::to_string(angle) + " (" + whose + ")";
}

}  // namespace

WebcamPlacement WebcamSettings::placementOf(const std::string& deviceName) const {
  auto found = byName.find(deviceName);
  return found == byName.end() ? defaults : found->second;
}

std::optional<std::string> WebcamSettings::problem() const {
  if (!isQuarterTurn(defaults.rotationAngle)) return rotationProblem(defaults.rotationAngle, "for all webcams");
  for (const auto& [name, placement] : byName) {
    if (!isQuarterTurn(placement.rotationAngle)) return rotationProblem(placement.rotationAngle, "for '" + name + "'");
  }
  return std::nullopt;
}

}  // namespace hosts
