#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace engine::testing {

// Runs a check in a child process without root's rights, so that a folder made read-only
// with chmod really refuses writes even when the tests run as root. True when the check
// passed.
inline bool passesAsUnprivilegedUser(const std::function<bool()>& check) {
  constexpr uid_t kNobody = 65534;
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine::testing
