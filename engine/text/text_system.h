#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/assets/texture.h"
#include "engine/core/log.h"
#include "engine/text/font_provider.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"

namespace engine {

class FontFace;
class FontFaceCache;

// Lays out text into glyph quads: fonts found through a FontProvider, faces
// opened once, each line shaped with HarfBuzz, glyphs drawn once into atlas
// textures per face and size. A family that is not installed, or a
// character its font lacks, falls back to DejaVu Sans. Main thread only.
class TextSystem {
 public:
  static constexpr const char* kFallbackFamily = "DejaVu Sans";
  static constexpr int kLargestPixelSize = 1024;

  // `memory` meters the atlas textures (a new meter when none is given).
  TextSystem(Log& log, std::unique_ptr<FontProvider> fonts, std::shared_ptr<TextureMemory> memory = nullptr);
  ~TextSystem();
  TextSystem(const TextSystem&) = delete;
  TextSystem& operator=(const TextSystem&) = delete;

  // UTF-8 text with '\n' between lines. Always returns a mesh; it has no
  // glyphs when no font at all could be found (logged once).
  TextLayout layout(std::string_view text, const TextStyle& style);

  // New glyphs reach the atlas textures at the end of each layout, unless
  // held: while a frame that reads those textures is being drawn they wait,
  // and go out when the hold ends.
  void holdGlyphs(bool held);
  bool glyphsWaiting() const;

 private:
  FontFace* resolve(const std::string& family, const TextStyle& style);
  int checkedPixelSize(const TextStyle& style);

  Log& log_;
  std::unique_ptr<FontProvider> fonts_;
  std::unique_ptr<FontFaceCache> faces_;
  std::map<std::tuple<std::string, std::string, bool>, FontFace*> resolved_;
  std::set<std::string> reported_;  // problems already logged, so each shows once
  bool glyphsHeld_ = false;
};

}  // namespace engine
