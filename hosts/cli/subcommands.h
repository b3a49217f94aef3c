#pragma once
#include <iosfwd>
#include <optional>
#include <span>
#include <string>

namespace cli {

// Where a subcommand finds the app's assets and writes its text.
struct CommandContext {
  std::string program;    // the name the program was started under
  std::string assetRoot;  // the app's asset folder, where it should be
  std::ostream& out;
  std::ostream& err;
  bool terminal = false;  // err is a terminal: grade draws a progress bar there
};

// Runs `vistora grade ...` or `vistora looks ...` when the first argument names one and
// returns its exit status; nothing for any other command line.
std::optional<int> runSubcommand(std::span<const std::string> arguments, const CommandContext& context);

int runGradeCommand(std::span<const std::string> arguments, const CommandContext& context);
int runLooksCommand(std::span<const std::string> arguments, const CommandContext& context);

}  // namespace cli
