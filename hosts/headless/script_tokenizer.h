#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hosts {

struct ScriptToken {
  std::string text;
  bool quoted = false;  // "5" stays text where 5 would be a number
  bool operator==(const ScriptToken&) const = default;
};

// Splits one script line into tokens separated by spaces or tabs. A token in
// double quotes may hold spaces, \" and \\; a '#' where a token would start begins a
// comment. Nothing, and the reason in `error`, for a line it cannot split.
std::optional<std::vector<ScriptToken>> tokenizeScriptLine(std::string_view line, std::string& error);

// The text as one quoted token that tokenizeScriptLine() reads back as it is.
std::string quoteScriptToken(std::string_view text);

}  // namespace hosts
