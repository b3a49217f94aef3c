/*
 * Turns a failed file operation into a single warning line. An error number is first put into
 * words by the generic category, then logged like a reason given as text.
 */
#include "engine/platform/file_failure.h"

#include <string>
#include <system_error>

namespace engine {

void logFileFailure(Log& log, std::string_view action, std::string_view path, int errorNumber) {
  logFileRefusal(log, action, path, std::generic_category().message(errorNumber));
}

void logFileRefusal(Log& log, std::string_view action, std::string_view path, std::string_view reason) {
  std::string line = "file: cannot ";
  line.append(action).append(" ").append(path).append(": ").append(reason);
  log.warning(line);
}

}  // namespace engine
