#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Log lines, the newest kept in memory with their markup (for the in-app log
// and the headless dump). Lines at or above the stderr level are echoed to
// stderr as plain text, without the app's rich-text markup; by default that
// is warnings and errors, as a terminal user wants. Every line is made printable
// and cut to a sane length first (log_text.h).
class Log {
 public:
  // Info is the detail a developer follows the app by (--verbose).
  enum class Level { Info, Warning, Error };

  explicit Log(std::size_t ringCapacity = 256, bool echoToStderr = true);

  void info(std::string_view line) { write(Level::Info, line); }
  void warning(std::string_view line) { write(Level::Warning, line); }
  void error(std::string_view line) { write(Level::Error, line); }
  void write(Level level, std::string_view line);

  // The newest lines, oldest first.
  std::vector<std::string> recent(std::size_t count = SIZE_MAX) const;
  bool contains(std::string_view fragment) const;
  void setEchoToStderr(bool echo) { echo_ = echo; }
  void setStderrLevel(Level lowest) {
    std::lock_guard lock(mutex_);
    stderrLevel_ = lowest;
  }

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> ring_;
  std::size_t capacity_;
  bool echo_;
  Level stderrLevel_ = Level::Warning;
};

}  // namespace engine
