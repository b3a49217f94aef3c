/*
 * Feeds one done, one failed and one skipped result to a ProgressReport, once as a terminal and
 * once as a pipe, and compares what reaches the two streams. The summary goes to out and failures
 * to err in both modes; the bar and its carriage returns belong to the terminal alone.
 */
#include "hosts/cli/progress_report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace cli {
namespace {

using Outcome = GradeResult::Outcome;

TEST(ProgressReport, ABarOnATerminalAndPlainLinesElsewhere) {
  const GradeResult results[] = {{Outcome::Done, "a.jpg -> a-casual.jpg"},
                                 {Outcome::Failed, "b.jpg: corrupt JPEG"},
                                 {Outcome::Skipped, "c.jpg: c-casual.jpg exists"}};
  for (bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "terminal" : "pipe");
    std::ostringstream out, err;
    ProgressReport report(out, err, terminal, 3);
    for (const GradeResult& r : results) report.add(r);
    // One failed result among the three is enough for finish to answer false.
    EXPECT_FALSE(report.finish());
    EXPECT_NE(err.str().find("failed b.jpg: corrupt JPEG\n"), std::string::npos);
    EXPECT_NE(out.str().find("1 done, 1 skipped, 1 failed in "), std::string::npos);
    if (terminal) {
      // The line is returned to its start and erased before each redraw. One of three results
      // fills 10 of the 30 cells.
      EXPECT_NE(err.str().find("\r\033[K[##########....................] 1/3  "), std::string::npos) << err.str();
      EXPECT_NE(err.str().find("] 3/3  "), std::string::npos);
      EXPECT_NE(err.str().find(" pictures/s"), std::string::npos);
      EXPECT_NE(err.str().find("skipped c.jpg"), std::string::npos);
      EXPECT_EQ(out.str().find("done a.jpg"), std::string::npos);
    } else {
      // The two lines are adjacent because the failure between them went to err.
      EXPECT_EQ(out.str().rfind("done a.jpg -> a-casual.jpg\nskipped c.jpg: c-casual.jpg exists\n", 0), 0u)
          << out.str();
      EXPECT_EQ(err.str().find('\r'), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace cli
