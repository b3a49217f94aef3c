/*
 * Counts the results of a run and shows them as they come. On a terminal the bar always sits on
 * the last line without a line break, so each message first clears it and then draws it again
 * below. The class takes no lock, so its calls must come one at a time.
 */
#include "hosts/cli/progress_report.h"

#include <cstdio>
#include <string>

namespace cli {
namespace {

constexpr int kBarWidth = 30;
// Returns to the start of the line and erases to its end, so a shorter text leaves no rest of the
// longer one.
constexpr const char* kClearLine = "\r\033[K";

}  // namespace

ProgressReport::ProgressReport(std::ostream& out, std::ostream& err, bool terminal, int total)
    : out_(out), err_(err), terminal_(terminal), total_(total) {
  if (terminal_) drawBar();
}

void ProgressReport::refuse(const std::string& line) {
  ++failed_;
  // The total grows along with the failures, so a refusal cannot push the finished count past it.
  ++total_;
  if (terminal_) err_ << kClearLine;
  err_ << "failed " << line << "\n";
  if (terminal_) drawBar();
}

void ProgressReport::add(const GradeResult& result) {
  using Outcome = GradeResult::Outcome;
  (result.outcome == Outcome::Done ? done_ : result.outcome == Outcome::Skipped ? skipped_ : failed_)++;
  if (terminal_) {
    err_ << kClearLine;
    if (result.outcome == Outcome::Failed) err_ << "failed " << result.line << "\n";
    if (result.outcome == Outcome::Skipped) err_ << "skipped " << result.line << "\n";
    drawBar();
    return;
  }
  if (result.outcome == Outcome::Failed)
    err_ << "failed " << result.line << "\n";
  else
    out_ << (result.outcome == Outcome::Done ? "done " : "skipped ") << result.line << "\n";
  // Lets a reader of a log or pipe see each line at once, not when a buffer fills.
  out_.flush();
}

void ProgressReport::drawBar() {
  const int finished = done_ + skipped_ + failed_;
  // Rounds down: 5 of 8 gives 150 / 8 = 18 marks and 12 dots. More results than the total would
  // make the number of dots negative, which std::string cannot take as a length.
  const int filled = total_ > 0 ? finished * kBarWidth / total_ : kBarWidth;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  char rate[32];
  // Only finished grades count towards the rate, since skipped pictures would inflate it.
  std::snprintf(rate, sizeof rate, "%.1f", seconds > 0 ? done_ / seconds : 0.0);
  err_ << "[" << std::string(filled, '#') << std::string(kBarWidth - filled, '.') << "] " << finished << "/" << total_
       << "  " << rate << " pictures/s" << std::flush;
}

bool ProgressReport::finish() {
  // Removes the bar before the summary goes to the other stream, so the two do not share a line.
  if (terminal_) err_ << kClearLine << std::flush;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  char took[32];
  std::snprintf(took, sizeof took, "%.1f", seconds);
  out_ << done_ << " done, " << skipped_ << " skipped, " << failed_ << " failed in " << took << " s\n";
  out_.flush();
  return failed_ == 0;
}

}  // namespace cli
