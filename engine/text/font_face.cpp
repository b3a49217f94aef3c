/*
 * Opens font files through FreeType, pairs each face with a HarfBuzz face, and draws glyphs on
 * demand into an atlas per face and pixel size. A face from face() goes to sized(), whose HarfBuzz
 * font shapes text into the glyph indices that glyph() draws. New pixels reach the textures only
 * at publishAtlases(). Sizes of one face share a single FT_Face, so the pixel size is set again
 * before each glyph is drawn.
 */
#include "engine/text/font_face.h"

#include <hb-ft.h>
#include <hb-ot.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Atlas pages big enough for a good number of glyphs at the size; the first
// holds about a word's worth.
int largestPageSizeFor(int pixelSize) { return pixelSize <= 48 ? 512 : pixelSize <= 128 ? 1024 : 2048; }
// A 32 pixel font starts at 128 and may grow to 512; a 100 pixel font starts at 256 and may grow
// to 1024.
int firstPageSizeFor(int pixelSize) { return largestPageSizeFor(pixelSize) / 4; }

float fromFixed(hb_position_t v) { return float(v) / 64.0f; }

}  // namespace

FontFace::FontFace(FT_Face face, FontFile file)
    : face_(face), hbFace_(hb_ft_face_create_referenced(face)), file_(std::move(file)) {}

// HarfBuzz holds its own reference to the FT_Face, so both calls are needed before FreeType frees
// it.
FontFace::~FontFace() {
  hb_face_destroy(hbFace_);
  FT_Done_Face(face_);
}

SizedFont::SizedFont(FontFace& face, int pixelSize, std::shared_ptr<TextureMemory> memory)
    : face_(face),
      font_(hb_font_create(face.harfbuzz())),
      pixelSize_(pixelSize),
      atlas_(firstPageSizeFor(pixelSize), largestPageSizeFor(pixelSize), std::move(memory)) {
  hb_ot_font_set_funcs(font_);
  // Positions come back in 26.6 fixed point pixels.
  hb_font_set_scale(font_, pixelSize * 64, pixelSize * 64);
  hb_font_extents_t extents{};
  hb_font_get_h_extents(font_, &extents);
  ascent_ = fromFixed(extents.ascender);
  // HarfBuzz reports the descender as negative below the baseline: -320 becomes a descent of 5
  // pixels.
  descent_ = -fromFixed(extents.descender);
  lineGap_ = fromFixed(extents.line_gap);
}

SizedFont::~SizedFont() { hb_font_destroy(font_); }

// Draws a glyph once and keeps the result, even when drawing failed, so a bad glyph is not tried
// again. The returned reference survives later insertions, because unordered_map does not move its
// elements.
const GlyphImage& SizedFont::glyph(unsigned glyphIndex) {
  auto known = glyphs_.find(glyphIndex);
  if (known != glyphs_.end()) return known->second;

  GlyphImage image;
  FT_Face ft = face_.freetype();
  // Light hinting only moves outlines vertically, so HarfBuzz's advances stay right.
  if (FT_Set_Pixel_Sizes(ft, 0, pixelSize_) == 0 &&
      FT_Load_Glyph(ft, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0 &&
      FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_LIGHT) == 0 && ft->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    image.left = ft->glyph->bitmap_left;
    image.top = ft->glyph->bitmap_top;
    image.width = static_cast<int>(bitmap.width);
    image.height = static_cast<int>(bitmap.rows);
    // A blank glyph has pitch 0 and gets no slot; a positive pitch means the top row comes first,
    // as the atlas expects.
    if (bitmap.pitch > 0) image.slot = atlas_.add(image.width, image.height, bitmap.buffer, bitmap.pitch);
  }
  return glyphs_.emplace(glyphIndex, std::move(image)).first->second;
}

FontFaceCache::FontFaceCache(Log& log, std::shared_ptr<TextureMemory> memory) : log_(log), memory_(std::move(memory)) {
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    log_.error("text: FreeType did not start; no text is drawn");
  }
}

FontFaceCache::~FontFaceCache() {
  // Sized fonts refer to faces and faces belong to the library, so they are released in that
  // order.
  sizes_.clear();
  faces_.clear();
  if (library_) FT_Done_FreeType(library_);
}

FontFace* FontFaceCache::face(const FontFile& file) {
  const auto key = std::make_pair(file.path, file.faceIndex);
  auto known = faces_.find(key);
  if (known != faces_.end()) return known->second.get();

  std::unique_ptr<FontFace> opened;
  FT_Face ft = nullptr;
  if (library_ && FT_New_Face(library_, file.path.c_str(), file.faceIndex, &ft) == 0) {
    if (FT_IS_SCALABLE(ft))
      opened = std::make_unique<FontFace>(ft, file);
    else
      FT_Done_Face(ft);
  }
  // The null entry stored below keeps a failed file from being opened, or warned about, a second
  // time. Faces without outlines count as failed too.
  if (!opened) log_.warning("text: cannot open font " + file.path + " face " + std::to_string(file.faceIndex));
  return faces_.emplace(key, std::move(opened)).first->second.get();
}

SizedFont& FontFaceCache::sized(FontFace& face, int pixelSize) {
  std::unique_ptr<SizedFont>& font = sizes_[{&face, pixelSize}];
  if (!font) font = std::make_unique<SizedFont>(face, pixelSize, memory_);
  return *font;
}

void FontFaceCache::publishAtlases() {
  for (auto& [key, font] : sizes_) font->atlas().publish();
}

bool FontFaceCache::atlasesWaiting() const {
  return std::any_of(sizes_.begin(), sizes_.end(), [](const auto& entry) { return entry.second->atlas().waiting(); });
}

}  // namespace engine
