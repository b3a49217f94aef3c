/*
 * Writes JSON straight into a string, with a stack of open objects and arrays that decides commas
 * and indentation. Each value first goes through beforeValue(), which puts the separator in place,
 * and then appends its own text. Inside an object every value needs a key() call before it; the
 * order of calls is checked by assertions only, so a build without them writes malformed output
 * instead of stopping. Text is escaped on the way, and ill-formed UTF-8 is replaced.
 */
#include "hosts/common/json_writer.h"

#include <cassert>
#include <charconv>
#include <cmath>

namespace hosts {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of `bytes`, or
// the negated length of its longest valid prefix (at least 1) when it is not
// one, so that each maximal ill-formed part becomes one replacement character.
int utf8SequenceLength(std::string_view bytes) {
  // The text must not be empty, as the first byte is read unchecked. Going through unsigned char
  // keeps bytes from 0x80 up from comparing as negative.
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  int length;
  // The lead byte narrows the range of the second byte only; later bytes may be anything from 0x80
  // to 0xBF.
  unsigned char secondLow = 0x80, secondHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondLow = 0xA0;   // no overlong forms
    if (lead == 0xED) secondHigh = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;   // no overlong forms
    if (lead == 0xF4) secondHigh = 0x8F;  // nothing above U+10FFFF
  } else {
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    // A text that ends too early: E2 82 with nothing after it gives -2, so both bytes become one
    // replacement character.
    if (static_cast<std::size_t>(i) >= bytes.size()) return -i;
    unsigned char low = i == 1 ? secondLow : 0x80, high = i == 1 ? secondHigh : 0xBF;
    if (byte(i) < low || byte(i) > high) return -i;
  }
  return length;
}

void appendEscaped(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      // Bytes from 0x80 up are handled as whole sequences. A negative length says how many bytes
      // to skip, and as it is never 0 the loop moves on.
      int length = utf8SequenceLength(text.substr(i));
      if (length > 0) {
        out.append(text.substr(i, length));
        i += length;
      } else {
        out += kReplacementCharacter;
        i += -length;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
    ++i;
  }
  out += '"';
}

template <class Number>
void appendNumber(std::string& out, Number number) {
  // Enough for the longest 64-bit integer (20 characters) and the longest shortest-form double
  // (24). to_chars adds no closing zero, so the length comes from the returned pointer.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  out.append(buffer, result.ptr);
}

}  // namespace

std::string jsonQuoted(std::string_view text) {
  std::string out;
  appendEscaped(out, text);
  return out;
}

// Two spaces for each level still open, which is why the closing calls remove their level first:
// the bracket then lines up with the line that opened it.
void JsonWriter::newLine() {
  out_ += '\n';
  out_.append(levels_.size() * 2, ' ');
}

void JsonWriter::beforeValue() {
  // The key has already written the comma and the line break, so its value follows directly on the
  // same line.
  if (keyPending_) {
    keyPending_ = false;
    return;
  }
  // The outermost value has nothing before it and no level to keep track of.
  if (levels_.empty()) return;
  assert(levels_.back().array && "a value inside an object needs a key first");
  Level& level = levels_.back();
  if (!level.empty) out_ += level.oneLine ? ", " : ",";
  if (!level.oneLine) newLine();
  level.empty = false;
}

void JsonWriter::key(std::string_view name) {
  assert(!levels_.empty() && !levels_.back().array && !keyPending_);
  Level& level = levels_.back();
  if (!level.empty) out_ += ',';
  newLine();
  level.empty = false;
  appendEscaped(out_, name);
  out_ += ": ";
  // Tells the next value to skip its separator; a second key or the object's end before that value
  // trips an assertion.
  keyPending_ = true;
}

void JsonWriter::beginObject() {
  // Has to come before the push, since the separator and indentation belong to the surrounding
  // level.
  beforeValue();
  out_ += '{';
  levels_.push_back({false, false});
}

void JsonWriter::endObject() {
  assert(!levels_.empty() && !levels_.back().array && !keyPending_);
  bool empty = levels_.back().empty;
  levels_.pop_back();
  // An object without members is closed on the same line, as {}.
  if (!empty) newLine();
  out_ += '}';
}

void JsonWriter::beginArray(bool oneLine) {
  // Inside a one-line array everything stays on that line.
  bool insideOneLine = !levels_.empty() && levels_.back().oneLine;
  beforeValue();
  out_ += '[';
  levels_.push_back({true, oneLine || insideOneLine});
}

void JsonWriter::endArray() {
  assert(!levels_.empty() && levels_.back().array);
  // A copy, because a reference would dangle after the pop.
  Level level = levels_.back();
  levels_.pop_back();
  if (!level.empty && !level.oneLine) newLine();
  out_ += ']';
}

void JsonWriter::value(std::string_view text) {
  beforeValue();
  appendEscaped(out_, text);
}

void JsonWriter::value(bool flag) {
  beforeValue();
  out_ += flag ? "true" : "false";
}

void JsonWriter::value(std::int64_t number) {
  beforeValue();
  appendNumber(out_, number);
}

void JsonWriter::value(std::uint64_t number) {
  beforeValue();
  appendNumber(out_, number);
}

void JsonWriter::value(double number) {
  beforeValue();
  // JSON has no way to write NaN or infinity.
  if (!std::isfinite(number)) {
    out_ += "null";
  } else if (static_cast<double>(static_cast<float>(number)) == number) {
    // Most values come from float fields: 0.1f reads better as 0.1 than as
    // 0.10000000149011612, and still names the same float.
    appendNumber(out_, static_cast<float>(number));
  } else {
    appendNumber(out_, number);
  }
}

void JsonWriter::null() {
  beforeValue();
  out_ += "null";
}

}  // namespace hosts
