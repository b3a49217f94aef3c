/*
 * Reads date text piece by piece from one moving position. A method that matches moves the
 * position past what it took, and one that fails leaves it where it was, so callers can try
 * alternatives in a row. The number reader is the base of the fraction and offset readers.
 */
#include "engine/platform/date_text_reader.h"

#include <algorithm>

namespace engine {
namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool DateTextReader::consume(char wanted) {
  if (atEnd() || text_[position_] != wanted) return false;
  ++position_;
  return true;
}

bool DateTextReader::consume(std::string_view wanted) {
  if (rest().substr(0, wanted.size()) != wanted) return false;
  position_ += wanted.size();
  return true;
}

bool DateTextReader::consumeIgnoringCase(std::string_view wanted) {
  const std::string_view candidate = rest().substr(0, wanted.size());
  if (candidate.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < wanted.size(); ++i)
    if (lowerAscii(candidate[i]) != lowerAscii(wanted[i])) return false;
  position_ += wanted.size();
  return true;
}

std::optional<int> DateTextReader::readNumber(int minDigits, int maxDigits) {
  maxDigits = std::min(maxDigits, 9);  // keeps the value inside an int
  int value = 0;
  int digits = 0;
  std::size_t position = position_;
  while (digits < maxDigits && position < text_.size() && isDigit(text_[position])) {
    value = value * 10 + (text_[position] - '0');
    ++digits;
    ++position;
  }
  // The zero test matters when minDigits is 0, as for an F field: no digits is still no number.
  if (digits < minDigits || digits == 0) return std::nullopt;
  position_ = position;
  return value;
}

std::optional<int> DateTextReader::readFractionMilliseconds(int minDigits, int maxDigits) {
  const std::size_t start = position_;
  std::optional<int> value = readNumber(minDigits, maxDigits);
  if (!value) return std::nullopt;
  // Digits are counted by position, so leading zeros keep their weight: "5" gives 500, "04" gives
  // 40 and "0450000" gives 45.
  for (std::size_t digits = position_ - start; digits < 3; ++digits) *value *= 10;
  for (std::size_t digits = position_ - start; digits > 3; --digits) *value /= 10;
  return value;
}

std::optional<int> DateTextReader::readUtcOffset() {
  const std::size_t start = position_;
  const auto fail = [&]() -> std::optional<int> {
    // The nested reads may have moved the position already, so it goes back to before the sign.
    position_ = start;
    return std::nullopt;
  };
  int sign = 0;
  if (consume('+'))
    sign = 1;
  else if (consume('-'))
    sign = -1;
  else
    return fail();
  const std::size_t hourStart = position_;
  const std::optional<int> hours = readNumber(1, 2);
  if (!hours) return fail();
  int minutes = 0;
  const bool twoDigitHours = position_ - hourStart == 2;
  // Minutes need a two-digit hour: "+0530" and "+05:30" give 330, while "+5:30" stops after the 5
  // and leaves ":30" unread.
  if (twoDigitHours && (consume(':') || isDigit(peek()))) {
    const std::optional<int> read = readNumber(2, 2);
    if (!read) return fail();
    minutes = *read;
  }
  const int total = *hours * 60 + minutes;
  if (minutes > 59 || total > 18 * 60) return fail();
  return sign * total;
}

}  // namespace engine
