#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/text/font_provider.h"

namespace engine {

// Fonts found by reading the font files under some folders (the system's font
// folders, or the fonts an app ships), for platforms without fontconfig. The
// folders are read once, at the first request; missing folders are skipped.
// Main thread only.
class FontFolderProvider : public FontProvider {
 public:
  explicit FontFolderProvider(std::vector<std::filesystem::path> folders);
  ~FontFolderProvider() override;

  // The face of the family nearest to regular (or bold) weight and normal
  // width, upright before italic; the language is not looked at.
  std::optional<FontFile> find(const FontRequest& request) override;

 private:
  struct Face;
  void readFolders();

  std::vector<std::filesystem::path> folders_;
  std::optional<std::vector<Face>> faces_;
};

}  // namespace engine
