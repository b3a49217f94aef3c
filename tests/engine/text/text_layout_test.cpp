/*
 * Checks how text is turned into positioned glyph quads: the box and its anchor, alignment, line
 * breaks, fallback fonts, size limits and the shared atlas. Each test lays out short strings
 * through a TextSystem built on the fonts of the machine, then reads the bounds, glyph positions
 * and textures of the result. The y axis points up, so later lines have smaller y values. Since
 * real fonts vary, expectations are mostly relations between two layouts, with a pixel of leeway
 * where glyphs are rounded to whole pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/text/system_fonts.h"
#include "engine/text/text_system.h"

namespace engine {
namespace {

class Layout : public ::testing::Test {
 protected:
  // The default style needs the fallback family, so without it no measurement below would mean
  // anything. Skipping here keeps the test body from running.
  void SetUp() override {
    if (!makeSystemFontProvider()->find({TextSystem::kFallbackFamily, ""}))
      GTEST_SKIP() << "DejaVu Sans is not installed (Debian: fonts-dejavu-core)";
  }
  TextLayout layout(std::string_view text, const TextStyle& style = {}) { return system.layout(text, style); }
  // Measures between two equal letters, so the letter's own shape cancels out. The result is
  // negative because the second line lies lower, and callers negate it.
  float lineStep(const TextStyle& style) {
    return layout("A\nA", style).glyphs[1].position.y - layout("A\nA", style).glyphs[0].position.y;
  }

  // The log and the memory are declared before the system, whose initializer uses both.
  Log log{64, false};
  std::shared_ptr<TextureMemory> memory = std::make_shared<TextureMemory>();
  TextSystem system{log, makeSystemFontProvider(), memory};
};

TEST_F(Layout, AnchorPlacesTheBoxAroundTheOrigin) {
  const TextLayout reference = layout("Hello");
  const float w = reference.bounds.width, h = reference.bounds.height;
  ASSERT_GT(w, 40);
  ASSERT_GT(h, 30);
  struct Case {
    TextAnchor anchor;
    float left, bottom;
  };
  // The origin stays on the named point of the box. For a box of 100 by 40, MiddleCenter gives
  // left -50 and bottom -20, while UpperLeft gives 0 and -40.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, -h},
      {TextAnchor::UpperCenter, -w / 2, -h},
      {TextAnchor::UpperRight, -w, -h},
      {TextAnchor::MiddleLeft, 0, -h / 2},
      {TextAnchor::MiddleCenter, -w / 2, -h / 2},
      {TextAnchor::MiddleRight, -w, -h / 2},
      {TextAnchor::LowerLeft, 0, 0},
      {TextAnchor::LowerCenter, -w / 2, 0},
      {TextAnchor::LowerRight, -w, 0},
  };
  for (const Case& c : cases) {
    TextStyle style;
    style.anchor = c.anchor;
    const TextLayout laidOut = layout("Hello", style);
    EXPECT_FLOAT_EQ(laidOut.bounds.x, c.left) << int(c.anchor);
    EXPECT_FLOAT_EQ(laidOut.bounds.y, c.bottom) << int(c.anchor);
    EXPECT_FLOAT_EQ(laidOut.bounds.width, w);
    ASSERT_EQ(laidOut.glyphs.size(), 5u);
    // Glyphs move with the box, to the whole pixel.
    EXPECT_NEAR(laidOut.glyphs[0].position.x - reference.glyphs[0].position.x, c.left, 1.0f);
    // The reference box has its bottom at -h, so a box with its bottom at c.bottom lies c.bottom +
    // h higher: 0 for the upper row, h / 2 for the middle and h for the lower.
    EXPECT_NEAR(laidOut.glyphs[0].position.y - reference.glyphs[0].position.y, c.bottom + h, 1.0f);
  }
}

TEST_F(Layout, GlyphsStayInsideTheirBox) {
  TextStyle style;
  style.anchor = TextAnchor::MiddleCenter;
  const TextLayout laidOut = layout("Hamburgefonts\nQuick jig", style);
  ASSERT_FALSE(laidOut.glyphs.empty());
  for (const GlyphQuad& g : laidOut.glyphs) {
    // Ink may reach a little past a letter's advance, hence two pixels of leeway sideways.
    // Vertically the line's ascent and descent have to hold it.
    EXPECT_GE(g.position.x, laidOut.bounds.x - 2);
    EXPECT_LE(g.position.x + g.position.width, laidOut.bounds.x + laidOut.bounds.width + 2);
    EXPECT_GE(g.position.y, laidOut.bounds.y);
    EXPECT_LE(g.position.y + g.position.height, laidOut.bounds.y + laidOut.bounds.height);
  }
}

TEST_F(Layout, AlignmentMovesShortLinesWithinTheWidest) {
  // Line one is "ab", line two "abcdefgh": glyphs 0 and 2 are both an 'a'.
  auto shortLineOffset = [&](TextAlignment alignment) {
    TextStyle style;
    style.alignment = alignment;
    const TextLayout laidOut = layout("ab\nabcdefgh", style);
    return laidOut.glyphs[0].position.x - laidOut.glyphs[2].position.x;
  };
  // Right alignment moves the short line by the whole difference in width and center by half: with
  // a difference of 80, by 80 and 40.
  const float left = shortLineOffset(TextAlignment::Left), center = shortLineOffset(TextAlignment::Center),
              right = shortLineOffset(TextAlignment::Right);
  EXPECT_EQ(left, 0);
  EXPECT_GT(right, 60);
  EXPECT_NEAR(center, right / 2, 1.0f);
}

TEST_F(Layout, LinesBreakAtNewlinesAndFollowTheSpacing) {
  TextStyle style;
  // Empty text still has one line, so its height is ascent plus descent. Each further line adds
  // one step.
  const float ascentAndDescent = layout("", style).bounds.height;
  const float step = -lineStep(style);
  EXPECT_GT(step, ascentAndDescent * 0.9f);
  // Steps measured between glyphs are whole pixels; the box is not rounded.
  EXPECT_NEAR(layout("A\nB\nC", style).bounds.height, ascentAndDescent + 2 * step, 1.0f);
  // A carriage return with its newline counts as one break, not two.
  EXPECT_EQ(layout("A\r\nB").glyphs[1].position.y, layout("A\nB").glyphs[1].position.y);
  EXPECT_NEAR(layout("A\n").bounds.height, ascentAndDescent + step, 1.0f);  // a trailing break starts a line
  style.lineSpacing = 2;
  EXPECT_NEAR(-lineStep(style), 2 * step, 1.0f);
}

TEST_F(Layout, EmptyTextHasALineButNoGlyphs) {
  const TextLayout laidOut = layout("");
  EXPECT_TRUE(laidOut.glyphs.empty());
  EXPECT_EQ(laidOut.bounds.width, 0);
  EXPECT_GT(laidOut.bounds.height, 0);
  // Spaces take up width but leave nothing to draw, so they add no quads.
  EXPECT_TRUE(layout("   ").glyphs.empty());
  EXPECT_GT(layout("   ").bounds.width, 0);
}

TEST_F(Layout, GlyphsAreDrawnOnceAndShareTheAtlas) {
  TextStyle style;
  const TextLayout first = layout("atlas", style);
  const std::int64_t bytes = memory->bytes();
  const TextLayout second = layout("atlas", style);
  EXPECT_EQ(memory->bytes(), bytes);
  ASSERT_EQ(first.glyphs.size(), second.glyphs.size());
  EXPECT_EQ(first.glyphs[0].texture, second.glyphs[4].texture);
  // Equal memory alone would not reveal a second drawing that fits into the same page; equal
  // texture coordinates do.
  EXPECT_EQ(first.glyphs[0].uv, second.glyphs[0].uv);  // the two 'a's
  EXPECT_EQ(first.glyphs[0].uv, second.glyphs[3].uv);
}

TEST_F(Layout, MissingFamilyFallsBackAndIsReportedOnce) {
  TextStyle style;
  style.family = "No Such Family 42";
  const TextLayout laidOut = layout("Fallback", style);
  // A second layout with the same missing family, to show that the report is not repeated.
  layout("again", style);
  const TextLayout dejaVu = layout("Fallback");
  ASSERT_EQ(laidOut.glyphs.size(), dejaVu.glyphs.size());
  EXPECT_EQ(laidOut.glyphs[3].position, dejaVu.glyphs[3].position);
  const auto lines = log.recent();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.find("'No Such Family 42' is not installed") != l.npos; }),
      1);
}

TEST_F(Layout, CharactersNoFontHasNeitherCrashNorVanish) {
  // The literal is split because a hex escape takes in all the hex digits that follow: "\xFFb"
  // would be read as one escape. The byte 0xFF can't occur in valid UTF-8, so it tests malformed
  // input next to a character without a glyph.
  const TextLayout laidOut = layout(
      "a\U0010FFFD\xFF"
      "b");
  EXPECT_EQ(laidOut.glyphs.size(), 4u);  // the two unknown ones show as boxes
}

TEST_F(Layout, OutOfRangeSizesAreClampedAndReported) {
  TextStyle style;
  style.pixelSize = 0;
  layout("tiny", style);
  // This is 1048576, far above the limit of 1024. The size is brought down to that limit, which
  // still gives a line more than 1000 high.
  style.pixelSize = 1 << 20;
  const TextLayout huge = layout("H", style);
  EXPECT_TRUE(log.contains("pixel size 0 is outside 1..1024"));
  EXPECT_GT(huge.bounds.height, 1000);
}

// Installed-font checks: the app's languages need these families.
class InstalledFonts : public Layout {
 protected:
  std::optional<FontFile> find(const std::string& family, const std::string& language = {}) {
    return makeSystemFontProvider()->find({family, language});
  }
};

TEST_F(InstalledFonts, ArabicShapesAndBorrowsLatinFromTheFallback) {
  if (!find("Noto Sans Arabic")) GTEST_SKIP() << "Noto Sans Arabic is not installed (Debian: fonts-noto-core)";
  EXPECT_NE(find("Noto Sans Arabic")->path.find("NotoSansArabic"), std::string::npos);
  TextStyle style;
  style.family = "Noto Sans Arabic";
  style.language = "ar";
  EXPECT_EQ(layout("\u0644\u0627", style).glyphs.size(), 1u);  // lam + alef join into one ligature

  const TextLayout mixed = layout("\u0633\u0644\u0627\u0645 Hi", style);
  // Glyphs of different fonts lie on different pages, so the number of distinct textures tells how
  // many fonts the line draws from.
  std::set<const Texture*> pages;
  for (const GlyphQuad& g : mixed.glyphs) pages.insert(g.texture.get());
  EXPECT_EQ(pages.size(), 2u) << "Arabic from its own font, Latin from DejaVu Sans";
  EXPECT_FALSE(log.contains("not installed"));
}

TEST_F(InstalledFonts, CjkFacesComeFromOneCollection) {
  if (!find("Noto Sans CJK JP")) GTEST_SKIP() << "Noto Sans CJK is not installed (Debian: fonts-noto-cjk)";
  // The order matters: the position of a family in this array is compared with its face index in
  // the collection, from 0 for JP to 3 for TC.
  const char* families[] = {"Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC", "Noto Sans CJK TC"};
  const std::string collection = find(families[0])->path;
  EXPECT_NE(collection.find(".ttc"), std::string::npos);
  for (int i = 0; i < 4; ++i) {
    // One file holds all four families, so the path alone does not tell them apart and the face
    // index has to be right as well.
    const std::optional<FontFile> file = find(families[i]);
    ASSERT_TRUE(file) << families[i];
    EXPECT_EQ(file->path, collection);
    EXPECT_EQ(file->faceIndex, i) << families[i];
  }
  TextStyle style;
  style.family = "Noto Sans CJK JP";
  style.language = "ja";
  EXPECT_EQ(layout("\u65E5\u672C\u8A9E", style).glyphs.size(), 3u);
  EXPECT_FALSE(log.contains("not installed"));
}

TEST_F(Layout, HeldGlyphsReachTheirTexturesWhenTheHoldEnds) {
  const TextLayout first = layout("A");
  const Texture& page = *first.glyphs[0].texture;
  // The version rises when new glyphs reach the texture, so comparing it shows whether the page
  // was touched.
  const std::uint64_t before = page.version();
  system.holdGlyphs(true);
  // Layout works as usual during a hold: the new glyph already has its place on the page, and only
  // its pixels wait.
  const TextLayout held = layout("B");
  ASSERT_EQ(held.glyphs[0].texture.get(), &page) << "one page for one size";
  EXPECT_TRUE(system.glyphsWaiting());
  EXPECT_EQ(page.version(), before) << "a frame may still be reading the page";
  // Ending the hold hands over the waiting glyphs at once, with no further layout call needed.
  system.holdGlyphs(false);
  EXPECT_FALSE(system.glyphsWaiting());
  EXPECT_GT(page.version(), before);
}

}  // namespace
}  // namespace engine
