/*
 * Parses a language file into entries whose place in the vector is the number callers look them up
 * by. A faulty document gives nullopt, but a faulty entry keeps its place with celovit false, so
 * the entries after it do not shift.
 */
#include "app/localisation/language_file.h"

#include <charconv>
#include <pugixml.hpp>

#include "engine/core/log.h"

namespace {

// The whole string must be a number: "1.5" gives 1.5, while "1,5", "1.5x" and an empty string give
// nullopt.
std::optional<float> broj(const char* text) {
  std::string_view s(text);
  float value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::vector<LanguageEntry>> readLanguageFile(std::string_view xml, std::string_view ime,
                                                           engine::Log& log) {
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  pugi::xml_node root = document.document_element();
  if (!parsed || !root) {
    log.warning("Spisak_Tekstova: the language file " + std::string(ime) + " is no XML document (" +
                parsed.description() + "); its texts stay as they were");
    return std::nullopt;
  }
  std::vector<LanguageEntry> entries;
  for (pugi::xml_node node : root.children()) {
    if (node.type() != pugi::node_element) continue;
    LanguageEntry& entry = entries.emplace_back();
    entry.tekst = node.text().get();
    float* numbers[] = {&entry.skala, &entry.offset_x, &entry.offset_y, &entry.line_break};
    int read = 0;
    for (pugi::xml_attribute attribute : node.attributes()) {
      // Attributes after the fourth are ignored. With "1", "0", "x" the first two are stored, read
      // stays 2 and the entry counts as incomplete.
      if (read == 4) break;
      auto value = broj(attribute.value());
      if (!value) break;
      *numbers[read++] = *value;
    }
    entry.celovit = read == 4;
    if (!entry.celovit)
      log.warning("Spisak_Tekstova: entry " + std::to_string(entries.size() - 1) + " of " + std::string(ime) +
                  " lacks its four numbers; it keeps the English text and layout");
  }
  return entries;
}
