/*
 * Packs glyph bitmaps into pages and returns the texture and coordinates of each. add() tries the
 * last page, starts another when that has no room, and writes into a pending copy of the page's
 * pixels. publish() moves those copies into the textures, so a slot can be handed out before its
 * pixels are visible.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// Transparent texels around every glyph keep bilinear sampling from reaching
// into the neighbours.
constexpr int kPadding = 1;

// Colour is white even where alpha is zero, so filtering at glyph edges does not mix in a dark
// fringe.
Image blankPage(int size) {
  Image image(size, size);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;
  return image;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int firstPageSize, int largestPageSize, std::shared_ptr<TextureMemory> memory)
    : firstPageSize_(std::max(16, firstPageSize)),
      largestPageSize_(std::max(firstPageSize_, largestPageSize)),
      memory_(std::move(memory)) {}

// With pages from 128 to 512, a first glyph needing 200 texels gets a 256 page, the next page is
// 512, and so are those after it. The reference holds only until another page is added.
GlyphAtlas::Page& GlyphAtlas::newPage(int paddedSide) {
  int size = pages_.empty() ? firstPageSize_ : pages_.back().size * 2;
  while (size < paddedSide) size *= 2;
  Page page;
  page.size = std::min(size, largestPageSize_);
  page.texture =
      std::make_shared<Texture>(blankPage(page.size), memory_, "glyph atlas " + std::to_string(pages_.size()));
  pages_.push_back(std::move(page));
  return pages_.back();
}

// A glyph 20 high needs 22 with padding and goes on a shelf 22 to 33 high; otherwise a new shelf
// of exactly 22 is opened if the page has room.
std::optional<GlyphAtlas::Place> GlyphAtlas::reserve(Page& page, int width, int height) {
  const int w = width + 2 * kPadding, h = height + 2 * kPadding;
  // The lowest shelf that is tall enough (but not wastefully so) and has room.
  for (Shelf& shelf : page.shelves) {
    if (shelf.height >= h && shelf.height <= h + h / 2 && shelf.usedWidth + w <= page.size) {
      const Place place{shelf.usedWidth + kPadding, shelf.y + kPadding};
      shelf.usedWidth += w;
      return place;
    }
  }
  if (page.usedHeight + h > page.size || w > page.size) return std::nullopt;
  page.shelves.push_back({page.usedHeight, h, w});
  page.usedHeight += h;
  return Place{kPadding, page.shelves.back().y + kPadding};
}

std::optional<AtlasSlot> GlyphAtlas::add(int width, int height, const std::uint8_t* coverage, int pitch) {
  const int paddedSide = std::max(width, height) + 2 * kPadding;
  if (width <= 0 || height <= 0 || !coverage || paddedSide > largestPageSize_) return std::nullopt;
  Page* page = pages_.empty() ? &newPage(paddedSide) : &pages_.back();
  std::optional<Place> place = reserve(*page, width, height);
  if (!place) {
    page = &newPage(paddedSide);
    place = reserve(*page, width, height);
  }
  // Starts from the texture's current image, so glyphs published earlier are kept when the page is
  // replaced.
  if (!page->pending) page->pending = page->texture->image();
  Image& pixels = *page->pending;
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* from = coverage + std::ptrdiff_t{row} * pitch;
    std::uint8_t* to = pixels.pixel(place->x, place->y + row);
    for (int x = 0; x < width; ++x) to[x * 4 + 3] = from[x];
  }
  const float size = float(page->size);
  // Rows count from the top but v from the bottom: a 12 high glyph at y 1 on a 128 page has its
  // lower edge at 1 - 13/128.
  const Rect uv{place->x / size, 1.0f - (place->y + height) / size, width / size, height / size};
  return AtlasSlot{page->texture, uv};
}

bool GlyphAtlas::waiting() const {
  return std::any_of(pages_.begin(), pages_.end(), [](const Page& page) { return page.pending.has_value(); });
}

void GlyphAtlas::publish() {
  for (Page& page : pages_) {
    if (!page.pending) continue;
    page.texture->replace(std::move(*page.pending));
    // Moving the image out leaves the optional engaged, so without this waiting() would stay true.
    page.pending.reset();
  }
}

}  // namespace engine
