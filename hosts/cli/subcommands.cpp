/*
 * Picks the command by the first argument and passes on the rest; an empty result leaves the
 * command line to the caller.
 */
#include "hosts/cli/subcommands.h"

namespace cli {

std::optional<int> runSubcommand(std::span<const std::string> arguments, const CommandContext& context) {
  if (arguments.empty()) return std::nullopt;
  if (arguments[0] == "grade") return runGradeCommand(arguments.subspan(1), context);
  if (arguments[0] == "looks") return runLooksCommand(arguments.subspan(1), context);
  return std::nullopt;
}

}  // namespace cli
