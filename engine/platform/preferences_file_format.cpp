/*
 * Converts the preference map to checksummed text and back. Writing emits a header, one line per
 * entry in key order, then a checksum over all of that. Reading checks in the opposite direction,
 * checksum first, then version, then each entry, and the first failure yields a reason instead of
 * a partial map. Quoting escapes newlines, so an entry always stays on one line and the reader can
 * split on '\n' before parsing.
 */
#include "engine/platform/preferences_file_format.h"

#include <zlib.h>

#include <charconv>
#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view kHeader = "vistora-preferences ";
constexpr std::string_view kChecksumTag = "crc32 ";
constexpr std::size_t kChecksumDigits = 8;
constexpr char kHexDigits[] = "0123456789abcdef";

// crc32_z takes a size_t length, so the size is not narrowed as it could be with crc32; 0 is the
// CRC's starting value.
std::uint32_t checksumOf(std::string_view bytes) {
  return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

void appendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes are negative and would pass the < 0x20 test; the unsigned
    // copy keeps them unescaped.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20 || byte == 0x7f) {
          out += "\\x";
          // High half first: byte 0x1b becomes \x1b.
          out += kHexDigits[byte >> 4];
          out += kHexDigits[byte & 0xf];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

template <typename Number>
void appendNumber(std::string& out, Number value) {
  // 64 characters hold the shortest form of any int32 or float, so the result's error code needs
  // no check.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// Succeeds only if the number fills the whole text: "12a" stops early, while " 12", "+12" and
// out-of-range values fail in from_chars itself.
template <typename Number>
std::optional<Number> readWholeNumber(std::string_view text, int base = 10) {
  Number value{};
  std::from_chars_result result;
  if constexpr (std::is_floating_point_v<Number>) {
    result = std::from_chars(text.data(), text.data() + text.size(), value);
  } else {
    result = std::from_chars(text.data(), text.data() + text.size(), value, base);
  }
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted string from the front of the text and drops it from there.
std::optional<std::string> takeQuoted(std::string_view& text) {
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::string value;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"') {
      // Drops the closing quote too: from "a b" 3 in its quoted form, the caller is left with the
      // space and the 3.
      text.remove_prefix(i + 1);
      return value;
    }
    // The writer escapes these bytes, so a raw one cannot come from it.
    if (byte < 0x20 || byte == 0x7f) return std::nullopt;
    if (c != '\\') {
      value += c;
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case '\\': value += '\\'; break;
      case '"': value += '"'; break;
      case 'n': value += '\n'; break;
      case 'r': value += '\r'; break;
      case 't': value += '\t'; break;
      case 'x': {
        // Both digits must lie inside the text: with i at the x, i + 2 is the index of the second
        // one.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        value += static_cast<char>(high * 16 + low);
        // Steps over the two digits; the loop's own ++i then leaves the second one behind.
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

// Changes the text only on a match, so readEntry can try one type word after another. A text
// shorter than the prefix just compares unequal.
bool takePrefix(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

std::optional<std::pair<std::string, PreferenceValue>> readEntry(std::string_view line) {
  enum class Type { Int, Float, String };
  Type type;
  if (takePrefix(line, "int "))
    type = Type::Int;
  else if (takePrefix(line, "float "))
    type = Type::Float;
  else if (takePrefix(line, "string "))
    type = Type::String;
  else
    return std::nullopt;
  std::optional<std::string> key = takeQuoted(line);
  if (!key || !takePrefix(line, " ")) return std::nullopt;
  switch (type) {
    case Type::Int:
      if (const auto value = readWholeNumber<std::int32_t>(line))
        return std::pair{std::move(*key), PreferenceValue(*value)};
      break;
    case Type::Float:
      if (const auto value = readWholeNumber<float>(line)) return std::pair{std::move(*key), PreferenceValue(*value)};
      break;
    case Type::String:
      // Anything after the closing quote makes the line malformed, as readWholeNumber does for the
      // numeric types.
      if (auto value = takeQuoted(line); value && line.empty())
        return std::pair{std::move(*key), PreferenceValue(std::move(*value))};
      break;
  }
  return std::nullopt;
}

PreferencesFileContents problem(std::string text) { return {std::nullopt, std::move(text)}; }

}  // namespace

// The map's sorted order makes equal entries produce identical bytes.
std::string writePreferencesFile(const PreferenceEntries& entries) {
  std::string out(kHeader);
  appendNumber(out, kPreferencesFileVersion);
  out += '\n';
  for (const auto& [key, value] : entries) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
      out += "int ";
      appendQuoted(out, key);
      out += ' ';
      appendNumber(out, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
      out += "float ";
      appendQuoted(out, key);
      out += ' ';
      appendNumber(out, *real);
    } else {
      // This last branch relies on the variant having three alternatives; with a fourth, std::get
      // would throw here.
      out += "string ";
      appendQuoted(out, key);
      out += ' ';
      appendQuoted(out, std::get<std::string>(value));
    }
    out += '\n';
  }
  // Taken before the tag is appended, so it covers exactly what the reader later slices off as the
  // body, final newline included.
  const std::uint32_t checksum = checksumOf(out);
  out += kChecksumTag;
  // Goes from the top four bits down and keeps leading zeros, since the reader insists on eight
  // digits: 0x2a is written as 0000002a.
  for (int shift = 28; shift >= 0; shift -= 4) out += kHexDigits[(checksum >> shift) & 0xf];
  out += '\n';
  return out;
}

PreferencesFileContents readPreferencesFile(std::string_view text) {
  if (text.empty()) return problem("empty");
  if (text.back() != '\n') return problem("cut short");
  // Searching from size - 2 skips the final newline. For a lone "\n" that index wraps to npos, the
  // newline itself is found, and the checksum line comes out empty and is refused below.
  const std::size_t lastLineStart = text.rfind('\n', text.size() - 2) + 1;  // 0 when there is one line
  std::string_view checksumLine = text.substr(lastLineStart, text.size() - 1 - lastLineStart);
  const std::string_view body = text.substr(0, lastLineStart);
  if (!takePrefix(checksumLine, kChecksumTag) || checksumLine.size() != kChecksumDigits)
    return problem("without its checksum");
  const std::optional<std::uint32_t> stored = readWholeNumber<std::uint32_t>(checksumLine, 16);
  // Checked before any parsing, so damage is reported as damage and not as a malformed line.
  if (!stored || *stored != checksumOf(body)) return problem("damaged (checksum mismatch)");

  std::string_view rest = body;
  // On an empty body find gives npos, end + 1 wraps to 0, and the result is an empty line that
  // fails the header check.
  const auto takeLine = [&rest] {
    const std::size_t end = rest.find('\n');  // the body ends with a newline
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return line;
  };
  std::string_view header = takeLine();
  if (!takePrefix(header, kHeader)) return problem("not a preference file");
  // An unreadable version is an empty optional, which also compares unequal and is refused here.
  if (readWholeNumber<int>(header) != kPreferencesFileVersion)
    return problem("of version " + std::string(header.substr(0, 16)) + ", not " +
                   std::to_string(kPreferencesFileVersion));

  PreferenceEntries entries;
  for (int lineNumber = 2; !rest.empty(); ++lineNumber) {
    auto entry = readEntry(takeLine());
    if (!entry) return problem("malformed at line " + std::to_string(lineNumber));
    // insert leaves the first value in place and reports false for a duplicate, which rejects the
    // whole file.
    if (!entries.insert(std::move(*entry)).second)
      return problem("repeating a key at line " + std::to_string(lineNumber));
  }
  return {std::move(entries), {}};
}

}  // namespace engine
