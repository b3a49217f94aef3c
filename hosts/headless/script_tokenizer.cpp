/*
 * Splits a script line in one pass over its characters, and writes text back in the quoted form
 * that pass reads. Each round skips spaces and reads one token, quoted or bare; a malformed token
 * ends the whole line with no tokens.
 */
#include "hosts/headless/script_tokenizer.h"

namespace hosts {
namespace {

// A carriage return counts as space, so scripts with CRLF line ends read the same.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::optional<std::vector<ScriptToken>> tokenizeScriptLine(std::string_view line, std::string& error) {
  std::vector<ScriptToken> tokens;
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && isSpace(line[i])) ++i;
    // Tested only between tokens, so a#b stays one token.
    if (i == line.size() || line[i] == '#') return tokens;
    ScriptToken token;
    if (line[i] == '"') {
      token.quoted = true;
      ++i;
      while (true) {
        if (i == line.size()) {
          error = "unterminated quote";
          return std::nullopt;
        }
        char c = line[i++];
        if (c == '"') break;
        if (c == '\\') {
          if (i == line.size() || (line[i] != '"' && line[i] != '\\')) {
            error = "only \\\" and \\\\ may follow a backslash inside quotes";
            return std::nullopt;
          }
          c = line[i++];
        }
        token.text += c;
      }
      // "a"b is refused, while in "a"#b a comment starts right after the token.
      if (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
        error = "a closing quote must end its token";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && !isSpace(line[i])) {
        if (line[i] == '"') {
          error = "a quote inside a token; quote the whole token";
          return std::nullopt;
        }
        token.text += line[i++];
      }
    }
    tokens.push_back(std::move(token));
  }
}

std::string quoteScriptToken(std::string_view text) {
  std::string token = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') token += '\\';
    token += c;
  }
  return token + '"';
}

}  // namespace hosts
