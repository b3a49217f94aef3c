#pragma once
#include <cstddef>

namespace engine {

// The most the app reads of each kind of outside file. A path that names the wrong file
// (a disk image, /dev/zero, a log) is refused before its bytes are held in memory.
constexpr std::size_t kPreferencesFileLimit = std::size_t{4} << 20;  // a few dozen short values
constexpr std::size_t kSettingsFileLimit = std::size_t{1} << 20;     // a few dozen lines
constexpr std::size_t kScriptFileLimit = std::size_t{16} << 20;      // hours of driver commands
constexpr std::size_t kPictureFileLimit = std::size_t{64} << 20;     // a 50 Mpx JPEG is about 25 MB
constexpr std::size_t kAnyFileLimit = std::size_t{256} << 20;

}  // namespace engine
