#pragma once
#include <string>
#include <vector>

namespace hosts {

// Starts the desktop's own programs (openers, choosers, notifications):
// an argument vector in, the exit status out. Never through a shell, so no
// text that reaches a program is ever read as shell syntax.
class CommandRunner {
 public:
  static constexpr int kNotStarted = 127;  // as a shell reports a missing program

  virtual ~CommandRunner() = default;
  // Runs argv[0], looked up on PATH, with the rest as its arguments and waits
  // for it. Its standard output goes into `output` when one is given.
  virtual int run(const std::vector<std::string>& argv, std::string* output = nullptr) = 0;
  // Whether argv[0] = `program` would be found on PATH.
  virtual bool hasProgram(const std::string& program) const = 0;
};

// fork/exec through posix_spawnp: standard input from /dev/null, standard
// error shared with the app.
class SpawnCommandRunner final : public CommandRunner {
 public:
  int run(const std::vector<std::string>& argv, std::string* output = nullptr) override;
  bool hasProgram(const std::string& program) const override;
};

}  // namespace hosts
