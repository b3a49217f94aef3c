/*
 * Rewrites arbitrary bytes as one readable log line in a single pass. Printable ASCII is copied,
 * control bytes are escaped, and bytes from 0x80 up go through sequenceAt(), whose result decides
 * whether the whole character is kept or escaped, or just its first byte is escaped.
 */
#include "engine/core/log_text.h"

#include <cstdint>

namespace engine {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void appendByteEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 15];
}

void appendCodePointEscape(std::string& out, char32_t code) {
  out += "\\u";
  // Four hex digits are enough, as the largest code point passed in is 0xFEFF.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 15];
}

// Length of the well-formed UTF-8 sequence at the start of text and its code point, or
// 0 when the first byte starts none.
std::size_t sequenceAt(std::string_view text, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  char32_t lowest = 0;
  // C0 and C1 could only begin overlong forms, and F5 and above would pass 0x10FFFF, so no branch
  // takes them.
  if (lead >= 0xC2 && lead <= 0xDF)
    length = 2, code = lead & 0x1F, lowest = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3, code = lead & 0x0F, lowest = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4, code = lead & 0x07, lowest = 0x10000;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // Overlong forms fail here: E0 80 80 decodes to 0, below the 0x800 a three-byte sequence must
  // reach.
  return code < lowest || surrogate || code > 0x10FFFF ? 0 : length;
}

}  // namespace

std::string printableLogLine(std::string_view line) {
  std::string out;
  std::size_t at = 0;
  while (at < line.size() && at < kMostLogLineBytes) {
    const auto byte = static_cast<unsigned char>(line[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += line[at++];
      continue;
    }
    if (byte == '\n' || byte == '\r' || byte == '\t') {
      out += byte == '\n' ? "\\n" : byte == '\r' ? "\\r" : "\\t";
      ++at;
      continue;
    }
    char32_t code = 0;
    const std::size_t length = byte < 0x80 ? 0 : sequenceAt(line.substr(at), code);
    if (length == 0) {
      appendByteEscape(out, byte);
      ++at;
    } else if ((code >= 0x80 && code <= 0x9F) || code == 0xFEFF || code == 0x2028 || code == 0x2029) {
      appendCodePointEscape(out, code);
      at += length;
    } else {
      out.append(line.substr(at, length));
      at += length;
    }
  }
  // The limit is tested only between characters, so a four-byte one starting at byte 999 is kept
  // whole and the left-out bytes are counted from 1003.
  if (at < line.size()) out += " ... (" + std::to_string(line.size() - at) + " more bytes)";
  return out;
}

}  // namespace engine
