#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/preference_value.h"

namespace engine {

// The preference file, plain text:
//
//   vistora-preferences 1
//   int "launches" 3
//   float "volume" 0.75
//   string "first start" "12/22/2026 10:00:00"
//   crc32 5d2c4f1a
//
// Keys and strings are quoted with \\ \" \n \r \t and \xHH escapes for other control
// bytes; any other byte, UTF-8 included, stands as it is. Floats are written in the
// shortest form that reads back to the same value. The last line holds the CRC-32 of
// everything before it, so a torn or hand-edited file is noticed.
inline constexpr int kPreferencesFileVersion = 1;

std::string writePreferencesFile(const PreferenceEntries& entries);

struct PreferencesFileContents {
  std::optional<PreferenceEntries> entries;
  std::string problem;  // why entries is empty, e.g. "a checksum mismatch"
};

PreferencesFileContents readPreferencesFile(std::string_view text);

}  // namespace engine
