#include "engine/platform/file_failure.h"

#include <string>
#include <system_error>

namespace engine {

void logFileFailure(Log& log, std::string_view action, std::string_view path, int errorNumber) {
  std::string line = "file: cannot ";
  line.append(action).append(" ").append(path).append(": ");
  line += std::generic_category().message(errorNumber);
  log.warning(line);
}

}  // namespace engine
