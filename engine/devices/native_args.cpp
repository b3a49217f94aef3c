/*
 * Turns the arguments of a native call into plain texts, or into one bracketed line for people to
 * read.
 */
#include "engine/devices/native_args.h"

namespace engine {
namespace {

struct TextsOf {
  std::vector<std::string> operator()(const NoNativeArgs&) const { return {}; }
  std::vector<std::string> operator()(const std::string& text) const { return {text}; }
  std::vector<std::string> operator()(int number) const { return {std::to_string(number)}; }
  std::vector<std::string> operator()(const StringAndInt& args) const {
    return {args.text, std::to_string(args.number)};
  }
  std::vector<std::string> operator()(const TwoStrings& args) const { return {args.first, args.second}; }
};

// Quotes and backslashes inside the text are escaped, so the closing quote stays unambiguous.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

std::vector<std::string> nativeArgTexts(const NativeArgs& args) { return std::visit(TextsOf{}, args); }

std::string describeNativeArgs(const NativeArgs& args) {
  std::vector<std::string> texts = nativeArgTexts(args);
  // Numbers are shown bare, which works by position: where there is a number, TextsOf puts it
  // last. The text go with the number 3 gives ("go", 3), while the text 3 alone gives ("3").
  bool numberLast = std::holds_alternative<int>(args) || std::holds_alternative<StringAndInt>(args);
  std::string out = "(";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ", ";
    out += numberLast && i + 1 == texts.size() ? texts[i] : quoted(texts[i]);
  }
  return out + ")";
}

}  // namespace engine
