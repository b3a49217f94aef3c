/*
 * Checks decodeUtf8 against a table of byte strings and the code points they must give. A sequence
 * that starts well but is cut short counts as one error, so E2 82 gives one replacement character,
 * while FF FE gives two, one for each invalid byte.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Utf8, DecodesValidTextAndReplacesEachMalformedSequence) {
  constexpr char32_t R = kReplacementCharacter;
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
  };
  // The stray continuation is written as two literals because \x80b would be read as a single hex
  // escape.
  const Case cases[] = {
      {"ascii", "Ab 1", U"Ab 1"},
      {"two to four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E9\u20AC\U0001F600"},
      {"arabic", "\xD8\xB3\xD9\x84", U"\u0633\u0644"},
      {"stray continuation",
       "a\x80"
       "b",
       {U'a', R, U'b'}},
      {"overlong slash", "\xC0\xAF", {R}},
      {"surrogate", "\xED\xA0\x80", {R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R}},
      {"cut off at the end", "a\xE2\x82", {U'a', R}},
      {"cut off before ascii", "\xE2\x82z", {R, U'z'}},
      {"invalid lead", "\xFF\xFE", {R, R}},
      {"empty", "", U""},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.name;
}

}  // namespace
}  // namespace engine
