#pragma once
#include <optional>
#include <string>

namespace engine {

struct FontRequest {
  std::string family;    // e.g. "Noto Sans Arabic", "Noto Sans CJK JP"
  std::string language;  // BCP 47 tag such as "ar" or "ja"; empty when any will do
  bool bold = false;
};

// One face of an installed font file (collections such as .ttc hold several).
struct FontFile {
  std::string path;
  int faceIndex = 0;
  bool operator==(const FontFile&) const = default;
};

// Finds font files by family; each platform has its own way (fontconfig on
// Linux, font files shipped with the app elsewhere).
class FontProvider {
 public:
  virtual ~FontProvider() = default;
  // The face of that family closest to the request, or nullopt when the
  // family is not installed.
  virtual std::optional<FontFile> find(const FontRequest& request) = 0;
};

}  // namespace engine
