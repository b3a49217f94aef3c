/*
 * Overwrites the scale and offset numbers of chosen entries in a language file, loading the whole
 * XML tree, editing it in memory and saving it back over the same path. The save comes after the
 * last entry, so an entry that fails leaves the file as it was.
 */
#include "tools/textfit/scale_writer.h"

#include <pugixml.hpp>

#include <charconv>

namespace textfit {

namespace {

bool setNumber(pugi::xml_attribute attribute, float value) {
  char text[32];
  // to_chars ignores the locale and adds no terminator, so one byte is held back for it.
  auto written = std::to_chars(text, text + sizeof text - 1, value);
  *written.ptr = 0;
  return attribute && attribute.set_value(text);
}

}  // namespace

bool writeCorrections(const std::string& path, const std::map<int, Korekcija>& corrections, engine::Log& log) {
  pugi::xml_document document;
  if (!document.load_file(path.c_str(), pugi::parse_default)) {
    log.error("textfit: cannot read " + path);
    return false;
  }
  int n = 0;
  for (pugi::xml_node entry : document.document_element().children()) {
    if (entry.type() != pugi::node_element) continue;
    // Keys are positions among element nodes, so n advances even for entries without a correction.
    auto found = corrections.find(n++);
    if (found == corrections.end()) continue;
    pugi::xml_attribute scale = entry.first_attribute();
    pugi::xml_attribute offset = scale.next_attribute();
    if ((found->second.skala && !setNumber(scale, *found->second.skala)) ||
        (found->second.offset_x && !setNumber(offset, *found->second.offset_x))) {
      log.error("textfit: entry " + std::to_string(n - 1) + " of " + path + " lacks its numbers");
      return false;
    }
  }
  // The files' own shape: no declaration, two-space indents.
  if (!document.save_file(path.c_str(), "  ", pugi::format_indent | pugi::format_no_declaration)) {
    log.error("textfit: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace textfit
