#pragma once
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Plain text log lines to stderr, the newest kept in memory for the headless dump.
class Log {
 public:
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

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> ring_;
  std::size_t capacity_;
  bool echo_;
};

}  // namespace engine
