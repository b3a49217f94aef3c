#include "engine/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// The alpha of the atlas texel under texture coordinate (u, v), v up.
int alphaAt(const AtlasSlot& slot, float u, float v) {
  const Image& image = slot.texture->image();
  const int x = static_cast<int>(std::floor(u * image.width)), y = static_cast<int>(std::floor((1 - v) * image.height));
  return image.pixel(x, y)[3];
}

TEST(GlyphAtlas, SlotsShowTheirBitmapsAndNewPagesStartWhenFull) {
  auto memory = std::make_shared<TextureMemory>();
  GlyphAtlas atlas(64, 64, memory);
  std::vector<AtlasSlot> slots;
  std::vector<std::uint8_t> bitmap(20 * 20);
  for (int n = 0; n < 12; ++n) {
    // Each bitmap: its number in the top-left texel, 200 elsewhere.
    std::fill(bitmap.begin(), bitmap.end(), 200);
    bitmap[0] = static_cast<std::uint8_t>(n + 1);
    auto slot = atlas.add(20, 20, bitmap.data(), 20);
    ASSERT_TRUE(slot);
    slots.push_back(*slot);
  }
  atlas.publish();
  EXPECT_EQ(atlas.pageCount(), 3);  // four padded 22x22 cells fill a 64x64 page
  EXPECT_EQ(memory->bytes(), 3 * 64 * 64 * 4);
  for (int n = 0; n < 12; ++n) {
    const AtlasSlot& s = slots[n];
    const float texel = 1.0f / 64;
    EXPECT_FLOAT_EQ(s.uv.width, 20 * texel);
    EXPECT_FLOAT_EQ(s.uv.height, 20 * texel);
    EXPECT_EQ(alphaAt(s, s.uv.x + texel / 2, s.uv.y + s.uv.height - texel / 2), n + 1) << n;  // top-left
    EXPECT_EQ(alphaAt(s, s.uv.x + s.uv.width - texel / 2, s.uv.y + texel / 2), 200) << n;
    EXPECT_EQ(alphaAt(s, s.uv.x - texel / 2, s.uv.y + texel / 2), 0) << n;  // the padding stays clear
  }
  EXPECT_EQ(slots[0].texture, slots[3].texture);
  EXPECT_NE(slots[3].texture, slots[4].texture);
}

TEST(GlyphAtlas, RefusesEmptyAndOversizedBitmaps) {
  GlyphAtlas atlas(32, 32, nullptr);
  std::vector<std::uint8_t> bitmap(40 * 40, 255);
  EXPECT_FALSE(atlas.add(0, 5, bitmap.data(), 5));
  EXPECT_FALSE(atlas.add(31, 4, bitmap.data(), 31));
  EXPECT_FALSE(atlas.add(4, 4, nullptr, 4));
  EXPECT_TRUE(atlas.add(30, 30, bitmap.data(), 40));
  EXPECT_EQ(atlas.pageCount(), 1);
}

TEST(GlyphAtlas, PagesDoubleUpToTheLargestAndFitTheGlyph) {
  GlyphAtlas atlas(16, 128, nullptr);
  std::vector<std::uint8_t> bitmap(100 * 100, 255);
  std::vector<int> sides;
  // 12x12 fills a 16 page; 40x40 needs a 64 one (double, 32, is too small); a
  // second 40x40 finds no room there and doubles to 128, the largest, where
  // each 100x100 then takes a page of its own.
  for (int side : {12, 40, 40, 100, 100}) {
    auto slot = atlas.add(side, side, bitmap.data(), 100);
    ASSERT_TRUE(slot) << side;
    sides.push_back(slot->texture->width());
    EXPECT_FLOAT_EQ(slot->uv.width * float(sides.back()), float(side));
  }
  EXPECT_EQ(sides, (std::vector<int>{16, 64, 128, 128, 128}));
  EXPECT_EQ(atlas.pageCount(), 5);
  EXPECT_FALSE(atlas.add(127, 5, bitmap.data(), 100)) << "wider than the largest page with its padding";
}

}  // namespace
}  // namespace engine
