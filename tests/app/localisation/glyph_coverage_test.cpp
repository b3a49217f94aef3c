/*
 * Walks the language table, opens each language's font with FreeType, reads that language's XML
 * file and looks up its characters in the font and then in one shared fallback face. Right-to-left
 * texts are shaped before the lookup, because the shaped characters are the ones drawn and they
 * differ from the letters in the file.
 */
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <fstream>
#include <sstream>

#include "app/localisation/arabic_shaping.h"
#include "app/localisation/jezici.h"
#include "app/localisation/language_file.h"
#include "app/localisation/unosi.h"
#include "engine/core/log.h"
#include "engine/text/system_fonts.h"
#include "engine/text/text_system.h"
#include "engine/text/utf8.h"

namespace {

// Every character of every shipped text has a glyph in its language's font
// or in the fallback the layout uses after it: no missing-glyph boxes.
TEST(GlyphCoverage, EveryCharacterOfEveryLanguageHasAGlyphInItsChain) {
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  auto fonts = engine::makeSystemFontProvider();
  auto open = [&](const std::string& family, const std::string& language) -> FT_Face {
    // Null stands for both failures, no matching font and a file FreeType cannot open. The face
    // index matters for collection files, which hold several fonts under one path.
    auto file = fonts->find({family, language});
    FT_Face face = nullptr;
    if (!file || FT_New_Face(library, file->path.c_str(), file->faceIndex, &face) != 0) return nullptr;
    return face;
  };
  FT_Face fallback = open(engine::TextSystem::kFallbackFamily, "");
  ASSERT_TRUE(fallback);
  engine::Log log(16, false);
  for (const jezici::Jezik& jezik : jezici::svi()) {
    FT_Face face = open(jezik.font, jezik.locale);
    ASSERT_TRUE(face) << jezik.font;
    std::ifstream in(std::string(VISTORA_SOURCE_DIR) + "/assets/Lokalizacija/" + jezik.ime + ".xml");
    std::stringstream xml;
    xml << in.rdbuf();
    auto entries = readLanguageFile(xml.str(), jezik.ime, log);
    ASSERT_TRUE(entries) << jezik.ime;
    // A file with an entry too few or too many fails here, even if all its characters have glyphs.
    EXPECT_EQ(entries->size(), std::size_t{unos::kBrojUnosa}) << jezik.ime;
    for (const LanguageEntry& entry : *entries) {
      EXPECT_TRUE(entry.celovit) << jezik.ime << ": " << entry.tekst;
      std::string shown = jezik.rightToLeft ? shapeArabic(entry.tekst) : entry.tekst;
      for (char32_t c : engine::decodeUtf8(shown)) {
        // Line breaks and spaces draw nothing, so they need no glyph.
        if (c == U'\n' || c == U' ') continue;
        // FT_Get_Char_Index returns 0 for a character the face lacks, so one non-zero result from
        // either face is enough.
        EXPECT_TRUE(FT_Get_Char_Index(face, c) || FT_Get_Char_Index(fallback, c))
            << jezik.ime << ": U+" << std::hex << static_cast<unsigned>(c) << " in " << entry.tekst;
      }
    }
    FT_Done_Face(face);
  }
  // Faces go before the library: FT_Done_FreeType destroys the faces still open, and releasing one
  // after it would touch freed memory.
  FT_Done_Face(fallback);
  FT_Done_FreeType(library);
}

}  // namespace
