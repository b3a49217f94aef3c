#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/math.h"

namespace engine {

// Where one glyph bitmap lives in an atlas.
struct AtlasSlot {
  TexturePtr texture;
  Rect uv;  // texture coordinates, (0, 0) at the bottom left
};

// Glyph coverage bitmaps packed on shelves into square RGBA pages (white,
// coverage as alpha, so a tint colours them). A full page starts another, so
// slots already handed out never move. New glyphs reach the textures at
// publish(), one copy per changed page.
class GlyphAtlas {
 public:
  GlyphAtlas(int pageSize, std::shared_ptr<TextureMemory> memory);

  // Copies a width x height coverage bitmap (rows top first, `pitch` bytes
  // apart); nullopt when it is empty or larger than a page.
  std::optional<AtlasSlot> add(int width, int height, const std::uint8_t* coverage, int pitch);
  void publish();

  int pageSize() const { return pageSize_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }

 private:
  struct Shelf {
    int y, height, usedWidth;
  };
  struct Page {
    TexturePtr texture;
    std::vector<Shelf> shelves;
    int usedHeight = 0;
    std::optional<Image> pending;  // the page's pixels while glyphs wait to be published
  };
  struct Place {
    int x, y;
  };

  std::optional<Place> reserve(Page& page, int width, int height);
  Page& newPage();

  int pageSize_;
  std::shared_ptr<TextureMemory> memory_;
  std::vector<Page> pages_;
};

}  // namespace engine
