/*
 * Copies text while skipping the tags that tagLength() recognises at the current position. Tags
 * are judged one by one, so an opening tag need not have a closing one.
 */
#include "engine/core/rich_text_markup.h"

#include <array>

namespace engine {
namespace {

// The length of the tag that starts `text`, or 0 when it starts none.
std::size_t tagLength(std::string_view text) {
  static constexpr std::array<std::string_view, 4> kNames = {"color", "b", "i", "size"};
  if (text.size() < 3 || text[0] != '<') return 0;
  std::size_t close = text.find('>');
  if (close == std::string_view::npos) return 0;
  std::string_view inside = text.substr(1, close - 1);
  if (inside.starts_with('/')) {
    inside.remove_prefix(1);
    for (auto name : kNames)
      if (inside == name) return close + 1;
    return 0;
  }
  for (auto name : kNames) {
    if (inside == name && (name == "b" || name == "i")) return close + 1;
    // The value after the equals sign must not be empty: <size=2> is removed, while <size=> and a
    // bare <size> stay.
    if (inside.size() > name.size() + 1 && inside.starts_with(name) && inside[name.size()] == '=') return close + 1;
  }
  return 0;
}

}  // namespace

std::string withoutMarkup(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (std::size_t length = tagLength(text.substr(at))) {
      at += length;
      continue;
    }
    // A bracket that starts no tag moves the scan on by one character, so "a < b <i>x</i>" still
    // loses its later tags and gives "a < b x".
    plain.push_back(text[at++]);
  }
  return plain;
}

}  // namespace engine
