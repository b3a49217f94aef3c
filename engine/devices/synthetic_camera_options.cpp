/*
 * Turns the camera option text into a device list and a start delay. The text after the leading
 * word is cut at ';': the first piece is the camera list, the others are options. The parsers work
 * on views into the caller's text and eat them from the front, and the first refusal ends the
 * whole parse with its reason in `error`. Names are given last, when the order and facing of the
 * devices are settled.
 */
#include "engine/devices/synthetic_camera_options.h"

#include <charconv>
#include <limits>
#include <map>

namespace engine {
namespace {

constexpr std::string_view kKind = "synthetic";
constexpr int kLargestSide = 4096;
constexpr double kLongestDelay = 60;

// Keeps empty pieces, so "back,,front" gives three and parseDevice can refuse the middle one. Even
// empty text gives one piece, which is why the caller may use front() unchecked.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  while (true) {
    std::size_t at = text.find(separator);
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

// Reads an unsigned decimal number from the front of `text`; one too long for
// an int comes back as the largest int, so range checks refuse it.
std::optional<int> takeNumber(std::string_view& text) {
  // from_chars would accept a minus sign, so the first character must be a digit.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  int value = 0;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  // On overflow from_chars leaves `value` alone but still moves `end` past the digits, so parsing
  // can go on after the number.
  if (failure == std::errc::result_out_of_range) value = std::numeric_limits<int>::max();
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Strips the entry part by part: "back@1920x1080r90" loses "back", then "@1920x1080", then "r90",
// and whatever remains is an error. Parts left out keep the defaults of SyntheticCameraDevice.
std::optional<SyntheticCameraDevice> parseDevice(std::string_view entry, std::string& error) {
  if (entry.empty()) {
    error = "empty camera in the list (a doubled or trailing ',')";
    return std::nullopt;
  }
  std::string_view rest = entry;
  SyntheticCameraDevice device;
  if (rest.starts_with("back")) {
    rest.remove_prefix(4);
  } else if (rest.starts_with("front")) {
    device.frontFacing = true;
    rest.remove_prefix(5);
  } else {
    error = "camera " + quoted(entry) + " must start with back or front";
    return std::nullopt;
  }

  if (rest.starts_with('@')) {
    rest.remove_prefix(1);
    auto width = takeNumber(rest);
    bool hasCross = rest.starts_with('x');
    if (hasCross) rest.remove_prefix(1);
    // Without an 'x' no height is read, so "@640" gets the form error below, not the size error.
    auto height = hasCross ? takeNumber(rest) : std::nullopt;
    if (!width || !height) {
      error = "camera " + quoted(entry) + ": expected WIDTHxHEIGHT after '@'";
      return std::nullopt;
    }
    if (*width < 1 || *width > kLargestSide || *height < 1 || *height > kLargestSide) {
      error = "camera " + quoted(entry) + ": size must be 1 to " + std::to_string(kLargestSide) + " pixels a side";
      return std::nullopt;
    }
    device.width = *width;
    device.height = *height;
  }

  if (rest.starts_with('r')) {
    rest.remove_prefix(1);
    auto degrees = takeNumber(rest);
    // The upper limit is needed as well as the multiple of 90: 360 passes the first test but not
    // the second.
    if (!degrees || *degrees % 90 != 0 || *degrees > 270) {
      error = "camera " + quoted(entry) + ": rotation must be r0, r90, r180 or r270";
      return std::nullopt;
    }
    device.rotationAngle = *degrees;
  }

  if (!rest.empty()) {
    error = "camera " + quoted(entry) + ": unexpected " + quoted(rest) + " (form: back|front[@WIDTHxHEIGHT][rDEGREES])";
    return std::nullopt;
  }
  return device;
}

bool parseOption(std::string_view option, SyntheticCameraOptions& options, std::string& error) {
  constexpr std::string_view kDelay = "delay=";
  if (!option.starts_with(kDelay)) {
    error = "unknown synthetic camera option " + quoted(option) + " (known: delay=SECONDS)";
    return false;
  }
  std::string_view value = option.substr(kDelay.size());
  double seconds = 0;
  auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  // Written this way round so that NaN is refused too.
  bool inRange = seconds >= 0 && seconds <= kLongestDelay;
  // from_chars stops at the first character it cannot use, so `end` must be the end of the text:
  // "5s" reads as 5 but is refused.
  if (value.empty() || failure != std::errc() || end != value.data() + value.size() || !inRange) {
    error = "synthetic camera delay " + quoted(value) + " must be a number of seconds from 0 to 60";
    return false;
  }
  // When delay is given more than once, the last one counts.
  options.startDelay = seconds;
  return true;
}

// Counts each facing separately: front, back, front become "Synthetic Front", "Synthetic Back" and
// "Synthetic Front 2".
void nameDevices(std::vector<SyntheticCameraDevice>& devices) {
  std::map<bool, int> seen;  // by facing
  for (auto& device : devices) {
    int count = ++seen[device.frontFacing];
    device.name = device.frontFacing ? "Synthetic Front" : "Synthetic Back";
    if (count > 1) device.name += " " + std::to_string(count);
  }
}

}  // namespace

std::optional<SyntheticCameraOptions> parseSyntheticCameraOptions(std::string_view text, std::string& error) {
  // This only checks the start; "synthetics" gets through here and is refused below, because its
  // list "s" does not begin with ':'.
  if (!text.starts_with(kKind)) {
    error = quoted(text) + " is not a synthetic camera";
    return std::nullopt;
  }
  std::vector<std::string_view> pieces = split(text.substr(kKind.size()), ';');
  std::string_view list = pieces.front();

  SyntheticCameraOptions options;
  if (list.empty()) {
    SyntheticCameraDevice back, front;
    front.frontFacing = true;
    options.devices = {back, front};
  } else if (!list.starts_with(':')) {
    error = quoted(text) + ": expected ':' or ';' after synthetic";
    return std::nullopt;
  } else if (list.size() == 1) {
    error = quoted(text) + ": the camera list after ':' is empty";
    return std::nullopt;
  } else {
    for (std::string_view entry : split(list.substr(1), ',')) {
      auto device = parseDevice(entry, error);
      if (!device) return std::nullopt;
      options.devices.push_back(*device);
    }
  }

  // A trailing ';' makes an empty option, which parseOption refuses as unknown.
  for (std::size_t i = 1; i < pieces.size(); ++i)
    if (!parseOption(pieces[i], options, error)) return std::nullopt;

  nameDevices(options.devices);
  return options;
}

}  // namespace engine
