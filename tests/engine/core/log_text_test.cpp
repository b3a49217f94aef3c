/*
 * Checks how text from outside is made fit for the log: control characters and broken UTF-8 become
 * visible escapes, long lines are cut, and Log applies this before it stores a line.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include "engine/core/log_text.h"

namespace engine {
namespace {

TEST(LogText, OutsideTextBecomesOnePrintableLine) {
  struct Case {
    std::string text, shown;
  };
  // Backslashes are kept as they are, so an escape cannot be told from the same characters in the
  // input. The explicit length 18 carries the text past its NUL. The last case holds a stray byte,
  // an overlong form, a surrogate and a cut sequence, each escaped byte by byte.
  const Case cases[] = {
      {"plain text, \"quoted\" and \\ kept", "plain text, \"quoted\" and \\ kept"},
      {"two\nlines\r\nand\ttabs", "two\\nlines\\r\\nand\\ttabs"},
      {std::string("nul \0 bell \a del \x7f", 18), "nul \\x00 bell \\x07 del \\x7F"},
      {"\xEF\xBB\xBFvalue after a BOM", "\\uFEFFvalue after a BOM"},
      {"C1 \xC2\x85 and separators \xE2\x80\xA8", "C1 \\u0085 and separators \\u2028"},
      {"Srpski ćirilica Ћ, 日本語, 🙂", "Srpski ćirilica Ћ, 日本語, 🙂"},
      {"bad \xFF \xC0\xAF \xED\xA0\x80 cut \xE6\x97", "bad \\xFF \\xC0\\xAF \\xED\\xA0\\x80 cut \\xE6\\x97"},
  };
  for (const Case& c : cases) EXPECT_EQ(printableLogLine(c.text), c.shown) << c.shown;
}

TEST(LogText, LongLinesAreCutAtACharacterWithTheRestCounted) {
  const std::string huge(30 << 20, 'v');
  EXPECT_EQ(printableLogLine(huge), std::string(kMostLogLineBytes, 'v') + " ... (" +
                                        std::to_string(huge.size() - kMostLogLineBytes) + " more bytes)");
  // A character that crosses the limit is kept whole.
  const std::string wide = std::string(kMostLogLineBytes - 1, 'a') + "ћz";
  // The two-byte letter starts on the last allowed byte and ends one past it, so only the `z` is
  // counted as left over.
  EXPECT_EQ(printableLogLine(wide), std::string(kMostLogLineBytes - 1, 'a') + "ћ ... (1 more bytes)");
}

TEST(LogText, TheLogKeepsOnlyThePrintableForm) {
  Log log(4, false);
  log.warning(std::string("key \"firstTimeEnterInApp\" is \0\n", 31) + std::string(5000, 'x'));
  ASSERT_EQ(log.recent().size(), 1u);
  const std::string line = log.recent().front();
  EXPECT_TRUE(line.starts_with("warning: key \"firstTimeEnterInApp\" is \\x00\\n")) << line;
  EXPECT_LT(line.size(), kMostLogLineBytes + 100);
}

}  // namespace
}  // namespace engine
