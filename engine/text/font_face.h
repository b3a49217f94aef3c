#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "engine/core/log.h"
#include "engine/text/font_provider.h"
#include "engine/text/glyph_atlas.h"

namespace engine {

// One opened face: FreeType draws its glyphs, HarfBuzz reads its tables.
class FontFace {
 public:
  FontFace(FT_Face face, FontFile file);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  FT_Face freetype() const { return face_; }
  hb_face_t* harfbuzz() const { return hbFace_; }
  const FontFile& file() const { return file_; }
  bool hasGlyph(char32_t code) const { return FT_Get_Char_Index(face_, code) != 0; }

 private:
  FT_Face face_;
  hb_face_t* hbFace_;
  FontFile file_;
};

// A drawn glyph: its bitmap's place in the atlas and offsets from the pen
// position on the baseline, in whole pixels, y up.
struct GlyphImage {
  std::optional<AtlasSlot> slot;  // none for blank glyphs such as spaces
  int left = 0, top = 0, width = 0, height = 0;
};

// A face at one pixel size: the HarfBuzz font that shapes with it and the
// atlas of the glyphs drawn so far.
class SizedFont {
 public:
  SizedFont(FontFace& face, int pixelSize, std::shared_ptr<TextureMemory> memory);
  ~SizedFont();
  SizedFont(const SizedFont&) = delete;
  SizedFont& operator=(const SizedFont&) = delete;

  FontFace& face() const { return face_; }
  hb_font_t* harfbuzz() const { return font_; }
  int pixelSize() const { return pixelSize_; }
  // Ascent above and descent below the baseline (positive), and the gap
  // between lines, in pixels.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }

  const GlyphImage& glyph(unsigned glyphIndex);
  GlyphAtlas& atlas() { return atlas_; }
  const GlyphAtlas& atlas() const { return atlas_; }

 private:
  FontFace& face_;
  hb_font_t* font_;
  int pixelSize_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  GlyphAtlas atlas_;
  std::unordered_map<unsigned, GlyphImage> glyphs_;
};

// Faces opened once per (file, face index) and their sized fonts, with the
// FreeType library they belong to. Main thread only.
class FontFaceCache {
 public:
  FontFaceCache(Log& log, std::shared_ptr<TextureMemory> memory);
  ~FontFaceCache();
  FontFaceCache(const FontFaceCache&) = delete;
  FontFaceCache& operator=(const FontFaceCache&) = delete;

  // nullptr (logged once per file) when the face does not open.
  FontFace* face(const FontFile& file);
  SizedFont& sized(FontFace& face, int pixelSize);
  // Hands newly drawn glyphs to the atlas textures.
  void publishAtlases();
  bool atlasesWaiting() const;

 private:
  Log& log_;
  std::shared_ptr<TextureMemory> memory_;
  FT_Library library_ = nullptr;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces_;  // null: failed to open
  std::map<std::pair<FontFace*, int>, std::unique_ptr<SizedFont>> sizes_;
};

}  // namespace engine
