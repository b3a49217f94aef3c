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
// slots already handed out never move. Pages start at `firstPageSize` and each
// new one doubles up to `largestPageSize` (sides are powers of two, so texel
// positions come out the same on any page): most sized fonts draw a handful of
// glyphs, and a large empty page costs milliseconds to make and copy. New
// glyphs reach the textures at publish(), one copy per changed page.
class GlyphAtlas {
 public:
  GlyphAtlas(int firstPageSize, int largestPageSize, std::shared_ptr<TextureMemory> memory);

  // Copies a width x height coverage bitmap (rows top first, `pitch` bytes
  // apart); nullopt when it is empty or larger than a page.
  std::optional<AtlasSlot> add(int width, int height, const std::uint8_t* coverage, int pitch);
  void publish();
  // Whether glyphs wait for publish().
  bool waiting() const;

  int pageCount() const { return static_cast<int>(pages_.size()); }

 private:
  struct Shelf {
    int y, height, usedWidth;
  };
  struct Page {
    TexturePtr texture;
    int size = 0;
    std::vector<Shelf> shelves;
    int usedHeight = 0;
    std::optional<Image> pending;  // the page's pixels while glyphs wait to be published
  };
  struct Place {
    int x, y;
  };

  std::optional<Place> reserve(Page& page, int width, int height);
  // A page twice the last one (the first page's size at first), or bigger
  // when the glyph needs it, capped at the largest size.
  Page& newPage(int paddedSide);

  int firstPageSize_, largestPageSize_;
  std::shared_ptr<TextureMemory> memory_;
  std::vector<Page> pages_;
};

}  // namespace engine
