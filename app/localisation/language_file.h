#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

// One language's text file: an XML document whose root's children are the
// entries in order; each entry's inner text is the string and its first four
// attributes, by position, are scale, horizontal offset, vertical offset and
// line spacing (dot decimals whatever the user's locale).
struct LanguageEntry {
  std::string tekst;
  float skala = 1;
  float offset_x = 0;
  float offset_y = 0;
  float line_break = 1;
  bool celovit = false;  // false: the entry lacks a number; callers keep their fallback
};

// Nullopt (logged) when the document is no XML or has no root element.
std::optional<std::vector<LanguageEntry>> readLanguageFile(std::string_view xml, std::string_view ime,
                                                           engine::Log& log);
