/*
 * Turns each message into one printable, level-prefixed line, echoes it to stderr without markup
 * if its level is high enough, and keeps it, markup included, in a bounded ring that recent() and
 * contains() read under the same mutex.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/log_text.h"
#include "engine/core/rich_text_markup.h"

namespace engine {

Log::Log(std::size_t ringCapacity, bool echoToStderr) : capacity_(ringCapacity), echo_(echoToStderr) {}

void Log::write(Level level, std::string_view line) {
  std::string text;
  if (level == Level::Warning) text = "warning: ";
  if (level == Level::Error) text = "error: ";
  text += printableLogLine(line);
  std::lock_guard lock(mutex_);
  if (echo_ && level >= stderrLevel_) std::fprintf(stderr, "%s\n", withoutMarkup(text).c_str());
  ring_.push_back(std::move(text));
  while (ring_.size() > capacity_) ring_.pop_front();
}

std::vector<std::string> Log::recent(std::size_t count) const {
  std::lock_guard lock(mutex_);
  // Comparing before subtracting keeps the unsigned difference from wrapping; 10 lines and a count
  // of 3 start at 7.
  std::size_t first = ring_.size() > count ? ring_.size() - count : 0;
  return {ring_.begin() + static_cast<std::ptrdiff_t>(first), ring_.end()};
}

bool Log::contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (const auto& line : ring_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine
