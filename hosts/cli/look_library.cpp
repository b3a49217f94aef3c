/*
 * Reads the list of looks from the asset folder and loads the pictures that belong to them on
 * demand. Loading keeps only the folder and the parsed list, so a missing strip or overlay shows
 * up when that one is asked for, not at load. Problems with the list come back as a text, while
 * problems with a picture go to the caller's log.
 */
#include "hosts/cli/look_library.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "app/protocol/look_vignettes.h"
#include "engine/assets/png_codec.h"
#include "engine/grading/lut_strip.h"
#include "engine/platform/file_limits.h"
#include "engine/platform/regular_file.h"

namespace cli {
namespace {

// Shown by the app with no look at present: a light round shade.
constexpr int kPlainVignette = 1;

// Takes the text only if the number uses all of it: "12" gives 12 and "07" gives 7, while "12a", "
// 12", "+12" and an overflowing number give nothing.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<engine::Image> readPng(const std::string& path, engine::Log& log) {
  engine::RegularFileRead file = engine::readRegularFile(path, engine::kAnyFileLimit);
  if (!file.bytes) {
    // Logged here because the decoder, which has the log for its own problems, is not reached for
    // an unreadable file.
    log.error("cannot read " + path + ": " + file.problem);
    return std::nullopt;
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(file.bytes->data());
  return engine::decodePng({data, file.bytes->size()}, path, log);
}

}  // namespace

std::optional<LookLibrary> LookLibrary::load(const std::string& assetRoot, std::string& problem) {
  const std::string listPath = assetRoot + "/Looks/looks.txt";
  engine::RegularFileRead list = engine::readRegularFile(listPath, engine::kSettingsFileLimit);
  if (!list.bytes) {
    problem = "cannot read " + listPath + ": " + list.problem;
    return std::nullopt;
  }
  LookLibrary library;
  library.root_ = assetRoot;
  std::istringstream lines(*list.bytes);
  std::string line;
  for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
    if (line.empty() || line[0] == '#') continue;
    // The line "3 12 Casual" gives slot 3, number 12 and that name. The name is a single word;
    // whatever follows it on the line is ignored.
    std::istringstream fields(line);
    std::string slot, number, name;
    fields >> slot >> number >> name;
    if (number == "-") continue;  // the identity slot belongs to no look
    auto slotValue = wholeNumber(slot), numberValue = wholeNumber(number);
    if (!slotValue || !numberValue || name.empty()) {
      problem = listPath + ":" + std::to_string(lineNumber) + ": expected 'SLOT NUMBER NAME'";
      return std::nullopt;
    }
    library.looks_.push_back({*numberValue, *slotValue, name});
  }
  if (library.looks_.empty()) {
    problem = listPath + " lists no looks";
    return std::nullopt;
  }
  std::sort(library.looks_.begin(), library.looks_.end(),
            [](const ShippedLook& a, const ShippedLook& b) { return a.number < b.number; });
  return library;
}

// A text that reads as a whole number is compared with the numbers alone, so a look whose name is
// all digits cannot be found by that name.
const ShippedLook* LookLibrary::find(std::string_view numberOrName) const {
  const std::optional<int> number = wholeNumber(numberOrName);
  for (const ShippedLook& look : looks_)
    if (number ? look.number == *number : sameIgnoringCase(look.name, numberOrName)) return &look;
  return nullptr;
}

std::optional<engine::Lut3D> LookLibrary::table(const ShippedLook& look, engine::Log& log) const {
  // Slot 7 gives lut_07.png. Even the longest int makes 26 characters and the closing zero, so the
  // buffer is large enough.
  char file[32];
  std::snprintf(file, sizeof file, "/Looks/lut_%02d.png", look.slot);
  std::optional<engine::Image> strip = readPng(root_ + file, log);
  if (!strip) return std::nullopt;
  return engine::lutFromStrip(*strip, root_ + file, log);
}

std::optional<engine::Image> LookLibrary::vignette(std::optional<int> lookNumber, engine::Log& log) const {
  // A negative answer means that the look has no overlay of its own, the same as having no number
  // at all; both lead to the plain one.
  const int own = lookNumber ? protocol::vignetteOfLook(*lookNumber) : -1;
  return readPng(root_ + "/Vignettes/vinjeta_" + std::to_string(own >= 0 ? own : kPlainVignette) + ".png", log);
}

// Works byte by byte, giving one output character for each byte: "Old Film 2" becomes
// "old-film-2". The cast to unsigned matters because isalnum and tolower are undefined for
// negative values.
std::string fileLabel(std::string_view name) {
  std::string label;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    label += std::isalnum(u) ? static_cast<char>(std::tolower(u)) : '-';
  }
  return label;
}

}  // namespace cli
