/*
 * Parses webcam placements from text and answers lookups by device name. read() goes line by line
 * with a pointer to the placement being filled, which starts at the defaults and moves at each
 * section header. placementOf() falls back to the defaults for a name without a section.
 */
#include "hosts/desktop/v4l2/webcam_settings.h"

namespace hosts {
namespace {

bool isQuarterTurn(int angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }

std::string rotationProblem(int angle, const std::string& whose) {
  return "webcam rotation must be 0, 90, 180 or 270, not " + std::to_string(angle) + " (" + whose + ")";
}

std::string_view trimmed(std::string_view text) {
  // The carriage return is included so that files with Windows line endings read the same.
  constexpr std::string_view kBlank = " \t\r";
  std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// Stores one "key = value" line; false when it is none of ours.
bool readSetting(std::string_view line, WebcamPlacement& placement) {
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  std::string_view key = trimmed(line.substr(0, equals)), value = trimmed(line.substr(equals + 1));
  if (key == "facing" && (value == "front" || value == "back")) {
    placement.frontFacing = value == "front";
    return true;
  }
  if (key != "rotation") return false;
  for (int angle : {0, 90, 180, 270}) {
    // The text has to match exactly, so "090" or "90 # note" is refused and the old angle stays.
    if (value == std::to_string(angle)) {
      placement.rotationAngle = angle;
      return true;
    }
  }
  return false;
}

}  // namespace

void WebcamSettings::read(std::string_view text, const std::string& fileName, engine::Log& log) {
  WebcamPlacement* placement = &defaults;
  int number = 0;
  while (!text.empty()) {
    ++number;
    std::size_t end = text.find('\n');
    std::string_view line = trimmed(text.substr(0, end));
    // A last line without a newline consumes the rest, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    // "[]" is too short to be a section; it is logged as a bad line, and the settings after it
    // still go to the section before it.
    if (line.front() == '[' && line.back() == ']' && line.size() > 2) {
      std::string name(trimmed(line.substr(1, line.size() - 2)));
      // A webcam's section starts from what holds for every webcam.
      if (!byName.contains(name)) byName[name] = defaults;
      // Pointers to std::map values survive later insertions, so this one stays valid.
      placement = &byName[name];
      continue;
    }
    if (!readSetting(line, *placement))
      log.warning(fileName + ":" + std::to_string(number) + ": not a webcam setting, skipped: " + std::string(line));
  }
}

WebcamPlacement WebcamSettings::placementOf(const std::string& deviceName) const {
  auto found = byName.find(deviceName);
  return found == byName.end() ? defaults : found->second;
}

std::optional<std::string> WebcamSettings::problem() const {
  // read() stores only quarter turns, so this catches angles put into the fields directly.
  if (!isQuarterTurn(defaults.rotationAngle)) return rotationProblem(defaults.rotationAngle, "for all webcams");
  for (const auto& [name, placement] : byName) {
    if (!isQuarterTurn(placement.rotationAngle)) return rotationProblem(placement.rotationAngle, "for '" + name + "'");
  }
  return std::nullopt;
}

}  // namespace hosts
