#pragma once
#include <string_view>

#include "engine/core/log.h"

namespace engine {

// The one log line of a failed file operation, e.g.
// "file: cannot read /data/preferences: No such file or directory".
void logFileFailure(Log& log, std::string_view action, std::string_view path, int errorNumber);
// The same line with a reason of our own, e.g. "not a regular file".
void logFileRefusal(Log& log, std::string_view action, std::string_view path, std::string_view reason);

}  // namespace engine
