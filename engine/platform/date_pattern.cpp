/*
 * Turns a date pattern into a list of field and literal tokens, which the formatter and the parser
 * share. A one-letter standard pattern is first replaced by its full form, then one pass from left
 * to right reads quotes, escapes, % and letter runs. Everything else is copied as literal text.
 */
#include "engine/platform/date_pattern.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

std::string_view standardPattern(char letter) {
  static constexpr std::pair<char, std::string_view> kStandard[] = {
      {'d', "MM/dd/yyyy"},
      {'D', "dddd, dd MMMM yyyy"},
      {'f', "dddd, dd MMMM yyyy HH:mm"},
      {'F', "dddd, dd MMMM yyyy HH:mm:ss"},
      {'g', "MM/dd/yyyy HH:mm"},
      {'G', "MM/dd/yyyy HH:mm:ss"},
      {'m', "MMMM dd"},
      {'M', "MMMM dd"},
      {'o', "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK"},
      {'O', "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK"},
      {'s', "yyyy'-'MM'-'dd'T'HH':'mm':'ss"},
      {'t', "HH:mm"},
      {'T', "HH:mm:ss"},
      {'u', "yyyy'-'MM'-'dd HH':'mm':'ss'Z'"},
      {'y', "yyyy MMMM"},
      {'Y', "yyyy MMMM"},
  };
  for (const auto& [key, pattern] : kStandard)
    if (key == letter) return pattern;
  return {};
}

bool isFieldLetter(char c) {
  static constexpr std::string_view kLetters = "dfFhHKmMstyz";
  return kLetters.find(c) != std::string_view::npos;
}

// Fractions have at most the seven digits that the formatter can produce.
int maximumCount(char letter) { return (letter == 'f' || letter == 'F') ? 7 : 64; }

void appendLiteral(std::vector<DatePatternToken>& tokens, std::string_view text) {
  // Neighbouring literals merge into one token, so parseDateTime can find a point before F at the
  // end of a single literal.
  if (tokens.empty() || tokens.back().letter != 0) tokens.push_back({});
  tokens.back().literal.append(text);
}

}  // namespace

std::vector<DatePatternToken> tokenizeDatePattern(std::string_view pattern) {
  if (pattern.size() == 1 && !standardPattern(pattern[0]).empty()) pattern = standardPattern(pattern[0]);
  std::vector<DatePatternToken> tokens;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '\'' || c == '"') {
      const std::size_t close = pattern.find(c, i + 1);
      const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
      appendLiteral(tokens, pattern.substr(i + 1, end - i - 1));
      i = end == pattern.size() ? end : end + 1;
    } else if (c == '\\') {
      // For a backslash at the very end substr gives an empty view and i passes the size, which
      // ends the loop.
      appendLiteral(tokens, pattern.substr(i + 1, 1));
      i += 2;
    } else if (c == '%' && i + 1 < pattern.size() && isFieldLetter(pattern[i + 1])) {
      // "%d" is two characters long and so avoids the standard form: it gives the day number, not
      // a whole date.
      tokens.push_back({pattern[i + 1], 1, {}});
      i += 2;
    } else if (isFieldLetter(c)) {
      std::size_t end = i;
      while (end < pattern.size() && pattern[end] == c) ++end;
      tokens.push_back({c, std::min(static_cast<int>(end - i), maximumCount(c)), {}});
      i = end;
    } else {
      appendLiteral(tokens, pattern.substr(i, 1));
      ++i;
    }
  }
  return tokens;
}

}  // namespace engine
