/*
 * Asks fontconfig for the best scalable match to a family, weight and optional language, then
 * accepts it only if it really carries the requested family name. The configuration is loaded once
 * on construction and used for every request; if loading failed, find() returns nullopt.
 */
#include "engine/text/fontconfig/fontconfig_font_provider.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace engine {

struct FontconfigFontProvider::Config {
  FcConfig* handle = FcInitLoadConfigAndFonts();
  ~Config() {
    if (handle) FcConfigDestroy(handle);
  }
};

namespace {

// A font may list several family names, for instance in different languages, so each is compared,
// ignoring ASCII case, until the index runs out.
bool hasFamily(FcPattern* font, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  }
  return false;
}

}  // namespace

FontconfigFontProvider::FontconfigFontProvider() : config_(std::make_unique<Config>()) {}
FontconfigFontProvider::~FontconfigFontProvider() = default;

std::optional<FontFile> FontconfigFontProvider::find(const FontRequest& request) {
  if (!config_->handle || request.family.empty()) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.family.c_str()));
  if (!request.language.empty())
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(request.language.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must come before FcFontMatch: they apply the configuration's rules and fill
  // in the defaults that matching relies on.
  FcConfigSubstitute(config_->handle, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(config_->handle, pattern, &result);
  FcPatternDestroy(pattern);
  if (!font) return std::nullopt;

  std::optional<FontFile> found;
  FcChar8* file = nullptr;
  int index = 0;
  if (hasFamily(font, request.family) && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    // The file string belongs to the font pattern, so it is copied before the pattern is
    // destroyed.
    found = FontFile{reinterpret_cast<const char*>(file), index};
  }
  FcPatternDestroy(font);
  return found;
}

}  // namespace engine
