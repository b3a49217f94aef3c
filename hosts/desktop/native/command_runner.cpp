/*
 * Starts a program from an argument vector, waits for it to end and turns its wait status into one
 * number; it can also tell whether a program is there to run. A run sets up the child's streams,
 * spawns it, reads the pipe to its end if output is wanted, and only then collects the child.
 * Small owner classes release the descriptors and spawn actions on every return.
 */
#include "hosts/desktop/native/command_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

extern char** environ;

namespace hosts {
namespace {

// Closes what it holds when it goes, whichever way run() leaves.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() { reset(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes the held descriptor before taking the new one; -1 means nothing is held.
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

int exitStatusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // The shell's convention: a child killed by signal 9 gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return CommandRunner::kNotStarted;
}

}  // namespace

int SpawnCommandRunner::run(const std::vector<std::string>& argv, std::string* output) {
  if (argv.empty() || argv.front().empty()) return kNotStarted;
  std::vector<char*> arguments;
  for (const auto& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  FileDescriptor readEnd, writeEnd;
  if (output) {
    int ends[2];
    // Close-on-exec keeps both pipe ends out of the program; the dup2 action gives it a standard
    // output without that flag.
    if (::pipe2(ends, O_CLOEXEC) != 0) return kNotStarted;
    readEnd.reset(ends[0]);
    writeEnd.reset(ends[1]);
    posix_spawn_file_actions_adddup2(actions.get(), writeEnd.get(), STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }

  pid_t child = 0;
  if (posix_spawnp(&child, arguments.front(), actions.get(), nullptr, arguments.data(), environ) != 0)
    return kNotStarted;
  if (output) {
    // With this end still open here, the read loop would never see end of file.
    writeEnd.reset();  // the child's copy is the only writer left
    char buffer[4096];
    for (;;) {
      ssize_t got = ::read(readEnd.get(), buffer, sizeof buffer);
      if (got > 0) {
        output->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        break;
      }
    }
  }
  // Waiting comes after the reading: a child blocked on a full pipe would never exit. A wait
  // interrupted by a signal is tried again.
  int status = 0;
  while (::waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return kNotStarted;
  return exitStatusOf(status);
}

bool SpawnCommandRunner::hasProgram(const std::string& program) const {
  if (program.empty()) return false;
  auto runnable = [](const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
  };
  // A name with a slash is already a path, so PATH is not searched.
  if (program.find('/') != std::string::npos) return runnable(program);
  const char* path = std::getenv("PATH");
  std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!folders.empty()) {
    std::size_t colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    // Empty entries are passed over: "/a::/b" looks in /a and /b only.
    if (!folder.empty() && runnable(std::string(folder) + "/" + program)) return true;
    if (colon == std::string_view::npos) break;
    folders.remove_prefix(colon + 1);
  }
  return false;
}

}  // namespace hosts
