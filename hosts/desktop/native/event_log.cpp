/*
 * Appends one tab-separated line to a log file, opening and closing the file on each call so that
 * no state is kept between calls.
 */
#include "hosts/desktop/native/event_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace hosts {

bool appendEvent(const std::string& file, const std::string& time, const std::string& name, engine::Log& log) {
  std::string line = time + "\t";
  // Without the cast, UTF-8 bytes above 0x7f would be negative where char is signed and would turn
  // into spaces.
  for (char c : name) line += (static_cast<unsigned char>(c) < ' ' || c == 0x7f) ? ' ' : c;
  line += "\n";
  int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    log.warning("desktop: cannot open the event log " + file + ": " + std::strerror(errno));
    return false;
  }
  // One write with O_APPEND: lines of several writers never interleave.
  ssize_t wrote = ::write(fd, line.data(), line.size());
  // Kept before close, which may overwrite errno.
  int error = errno;
  ::close(fd);
  if (wrote != static_cast<ssize_t>(line.size())) {
    log.warning("desktop: cannot write the event log " + file + ": " + std::strerror(error));
    return false;
  }
  return true;
}

}  // namespace hosts
