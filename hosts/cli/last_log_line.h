#pragma once
#include <string>

#include "engine/core/log.h"

namespace cli {

// The engine says why a load or a write failed in one log line; the command line shows
// that line as the one line for the file.
inline std::string lastLogLine(const engine::Log& log, std::string fallback) {
  auto lines = log.recent(1);
  return lines.empty() ? std::move(fallback) : lines.back();
}

}  // namespace cli
