/*
 * Checks that markup tags are stripped from what Log writes to stderr but kept in its ring of
 * recent lines. The first test exercises withoutMarkup alone, the second the whole path through
 * Log at both stderr levels.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include "engine/core/rich_text_markup.h"

namespace engine {
namespace {

TEST(RichTextMarkup, TagsGoAndEverythingElseStays) {
  struct Case {
    const char* text;
    const char* plain;
  };
  // Tags are judged one by one, not in pairs: in the fifth case the opener has no value and stays,
  // while its closer still goes.
  const Case cases[] = {
      {"<color=white>Camera:</color> TeksturaKamera.Play()", "Camera: TeksturaKamera.Play()"},
      {"<color=#ff0000ff>INDEX: 2</color>", "INDEX: 2"},
      {"<b>bold</b> <i>it</i> <size=20>big</size>", "bold it big"},
      {"a < b and c > d", "a < b and c > d"},
      {"<color>no value</color>", "<color>no value"},
      {"<br> <colour=red> <color=red", "<br> <colour=red> <color=red"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(withoutMarkup(c.text), c.plain) << c.text;
}

TEST(Log, StderrGetsWarningsAndErrorsAsPlainTextAndTheRingKeepsEveryLineExactly) {
  struct Case {
    bool verbose;
    const char* stderrText;
  };
  const Case cases[] = {
      {false, "warning: careful\n"},
      {true, "INDEX: 2\nwarning: careful\n"},
  };
  for (const auto& c : cases) {
    Log log(8, true);
    if (c.verbose) log.setStderrLevel(Log::Level::Info);
    ::testing::internal::CaptureStderr();
    log.info("<color=yellow>INDEX: 2</color>");
    log.warning("<b><b>careful</b></b>");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.stderrText) << c.verbose;
    // The same in both cases, because the stderr level does not filter the ring; the "warning: "
    // prefix is part of the stored line.
    EXPECT_EQ(log.recent(),
              (std::vector<std::string>{"<color=yellow>INDEX: 2</color>", "warning: <b><b>careful</b></b>"}));
  }
}

}  // namespace
}  // namespace engine
