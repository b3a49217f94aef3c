#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/native_policy_table.h"
#include "hosts/headless/script_command.h"

namespace hosts {

struct ParsedScript {
  std::vector<ScriptCommand> commands;
  // One "script:LINE: reason" per bad line; a script with any is not run.
  std::vector<std::string> errors;
};

// Reads a whole driver script: one command a line, '#' comments, blank lines
// allowed. Every line is checked (command, argument count, numbers, names of
// keys and native policies) so that all mistakes show at once.
ParsedScript parseScript(std::string_view text, const NativePolicyTable& policies);

// "script:LINE: reason", the form of every script error, read or run.
std::string scriptError(int line, std::string_view reason);

}  // namespace hosts
