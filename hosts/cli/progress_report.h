#pragma once
#include <chrono>
#include <ostream>

#include "hosts/cli/grade_job.h"

namespace cli {

// What the user sees of a grade run. On a terminal: a bar with the count and the rate
// on the error stream, redrawn per picture, with a line above it for each picture
// skipped or failed. Elsewhere (a log, a pipe): one plain line per picture, failures on
// the error stream. Both end with the summary on the output stream.
class ProgressReport {
 public:
  ProgressReport(std::ostream& out, std::ostream& err, bool terminal, int total);

  void add(const GradeResult& result);
  // Prints the summary; true when no picture failed.
  bool finish();
  void refuse(const std::string& line);  // an input refused before any work

  int done() const { return done_; }
  int skipped() const { return skipped_; }
  int failed() const { return failed_; }

 private:
  void drawBar();

  std::ostream& out_;
  std::ostream& err_;
  bool terminal_;
  int total_;
  int done_ = 0, skipped_ = 0, failed_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace cli
