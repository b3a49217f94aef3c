/*
 * Checks the app's text handling without starting an engine: changing case, reading a language
 * file, shaping Arabic and looking up language names. Each test hands plain strings to a free
 * function and compares what comes back. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "app/localisation/arabic_shaping.h"
#include "app/localisation/jezici.h"
#include "app/localisation/language_file.h"
#include "app/localisation/text_case.h"
#include "engine/core/log.h"

namespace {

TEST(Localisation, CaseRulesFollowTheInterfaceLanguage) {
  struct Case {
    const char* text;
    const char* locale;
    bool capital;  // else all capitals
    const char* expected;
  };
  const Case cases[] = {
      {"HELLO WORLD", "en", true, "Hello world"},
      {"hello", "en", false, "HELLO"},
      {"istanbul", "tr", false, "İSTANBUL"},
      {"istanbul", "en", false, "ISTANBUL"},
      {"ÉCRAN", "fr", true, "Écran"},
      {"", "en", true, ""},
      {"straße", "de", false, "STRASSE"},
      {"КАМЕРА", "ru", true, "Камера"},
  };
  for (const Case& c : cases) {
    std::string got = c.capital ? text_case::prvoVeliko(c.text, c.locale) : text_case::velikaSlova(c.text, c.locale);
    EXPECT_EQ(got, c.expected) << c.text << " " << c.locale;
  }
}

TEST(Localisation, LanguageFileReadsNumbersByPositionWithDots) {
  engine::Log log;
  // Element b has none of the four attributes that a carries, yet it stays in the result with
  // celovit false; text that is not XML gives no list at all.
  auto entries = readLanguageFile(R"(<r><a s="1.2" x="-0.5" y="3" l="0.9">Hi</a><b q="2">Bad</b></r>)", "test", log);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_TRUE((*entries)[0].celovit);
  EXPECT_FLOAT_EQ((*entries)[0].skala, 1.2f);
  EXPECT_FLOAT_EQ((*entries)[0].offset_x, -0.5f);
  EXPECT_FLOAT_EQ((*entries)[0].line_break, 0.9f);
  EXPECT_FALSE((*entries)[1].celovit);
  EXPECT_FALSE(readLanguageFile("not xml <", "test", log));
}

TEST(Localisation, ArabicIsShapedIntoVisualOrderWithoutMarksAndWithArabicDigits) {
  // "لا 12" with a fatha: the lam-alef ligature, then the digits, right to left.
  EXPECT_EQ(shapeArabic("\u0644\u064E\u0627 12"), "\u0661\u0662 \uFEFB");
}

TEST(Localisation, OnlyTheTableNamesAreLanguages) {
  EXPECT_EQ(jezici::indeks("Ruski"), 3);
  EXPECT_EQ(jezici::indeks("Norveski"), 25);
  EXPECT_FALSE(jezici::indeks("English"));
  EXPECT_FALSE(jezici::indeks("../x"));
}

}  // namespace
