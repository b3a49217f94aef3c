/*
 * Decodes UTF-8 by reading a lead byte, gathering its continuation bytes and then checking the
 * finished value.
 */
#include "engine/text/utf8.h"

namespace engine {

namespace {

struct Lead {
  int continuationBytes;
  char32_t bits;
  char32_t smallest;  // below this the sequence is overlong
};

// Returns false for bytes that cannot start a sequence: 0x80 to 0xBF and 0xF8 to 0xFF.
bool leadOf(unsigned char byte, Lead& lead) {
  if (byte < 0x80)
    lead = {0, byte, 0};
  else if ((byte & 0xE0) == 0xC0)
    lead = {1, char32_t(byte & 0x1F), 0x80};
  else if ((byte & 0xF0) == 0xE0)
    lead = {2, char32_t(byte & 0x0F), 0x800};
  else if ((byte & 0xF8) == 0xF0)
    lead = {3, char32_t(byte & 0x07), 0x10000};
  else
    return false;
  return true;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    Lead lead;
    if (!leadOf(static_cast<unsigned char>(text[i]), lead)) {
      out.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    char32_t code = lead.bits;
    std::size_t taken = 1;
    for (; taken <= std::size_t(lead.continuationBytes) && i + taken < text.size(); ++taken) {
      const auto byte = static_cast<unsigned char>(text[i + taken]);
      // The byte that breaks a sequence is not consumed, so E2 82 41 gives one U+FFFD and then
      // "A".
      if ((byte & 0xC0) != 0x80) break;
      code = code << 6 | (byte & 0x3F);
    }
    const bool complete = taken == std::size_t(lead.continuationBytes) + 1;
    // C1 81 is complete but decodes to 0x41, below the two-byte minimum of 0x80, so it is refused
    // as overlong.
    const bool valid = complete && code >= lead.smallest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    out.push_back(valid ? code : kReplacementCharacter);
    i += taken;
  }
  return out;
}

}  // namespace engine
