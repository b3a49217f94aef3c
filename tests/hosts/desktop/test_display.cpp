/*
 * Provides the X display for the window tests by starting Xvfb as a child process, or by using the
 * session's display when Xvfb is not installed. The child reports its display number through a
 * pipe, and open() puts that into DISPLAY for whoever connects next.
 */
#include "test_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace hosts::testing {
namespace {

constexpr int kStartTimeoutMs = 10000;

std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    std::string candidate = folder + "/" + name;
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

}  // namespace

std::unique_ptr<TestDisplay> TestDisplay::open(std::string& whyNot) {
  std::string xvfb = findProgram("Xvfb");
  std::unique_ptr<TestDisplay> display(new TestDisplay);
  if (xvfb.empty()) {
    const char* session = std::getenv("DISPLAY");
    if (session && *session) return display;
    whyNot = "no display: DISPLAY is not set and Xvfb is not installed (scripts/install-deps.sh installs it)";
    return nullptr;
  }
  int channel[2];
  if (pipe(channel) != 0) {
    whyNot = "cannot start Xvfb: no pipe";
    return nullptr;
  }
  // Xvfb picks a free display number itself and writes it to -displayfd.
  std::string fd = std::to_string(channel[1]);
  pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    // The leading :: is needed, as a plain open would find TestDisplay::open here.
    int quiet = ::open("/dev/null", O_WRONLY);
    dup2(quiet, STDERR_FILENO);
    dup2(quiet, STDOUT_FILENO);
    execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
          "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // With the parent's copy of the write end closed, a child that dies ends the pipe, and the read
  // below stops at once.
  close(channel[1]);
  // Set before anything can fail, so the destructor also stops a server that never reported its
  // number.
  display->server_ = child;
  std::string number;
  pollfd ready{channel[0], POLLIN, 0};
  while (poll(&ready, 1, kStartTimeoutMs) == 1) {
    char c;
    if (read(channel[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(channel[0]);
  if (number.empty()) {
    whyNot = "Xvfb did not start";
    return nullptr;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return display;
}

TestDisplay::~TestDisplay() {
  if (server_ <= 0) return;
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
}

}  // namespace hosts::testing
