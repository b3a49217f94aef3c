#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One piece of a date pattern: a run of one field letter, or literal text.
struct DatePatternToken {
  char letter = 0;  // 0 for literal text
  int count = 0;
  std::string literal;
};

// Expands a standard one-letter form and splits the pattern into tokens. Never fails: an
// unfinished quote or escape is taken as literal text.
std::vector<DatePatternToken> tokenizeDatePattern(std::string_view pattern);

}  // namespace engine
