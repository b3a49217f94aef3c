#pragma once
#include <memory>

#include "engine/text/font_provider.h"

namespace engine {

// Fonts installed on a Linux system, found through fontconfig with a
// configuration of its own (no library-wide state). Main thread only.
class FontconfigFontProvider : public FontProvider {
 public:
  FontconfigFontProvider();
  ~FontconfigFontProvider() override;

  // fontconfig always answers with some font; one whose family names differ
  // from the request counts as not installed.
  std::optional<FontFile> find(const FontRequest& request) override;

 private:
  struct Config;
  std::unique_ptr<Config> config_;
};

}  // namespace engine
