#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// A read position in a date or time text, shared by the pattern and ISO 8601 parsers.
class DateTextReader {
 public:
  explicit DateTextReader(std::string_view text) : text_(text) {}

  bool atEnd() const { return position_ == text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[position_]; }
  std::string_view rest() const { return text_.substr(position_); }
  bool consume(char wanted);
  bool consume(std::string_view wanted);
  // Matches ASCII letters without regard to case; other bytes must be equal.
  bool consumeIgnoringCase(std::string_view wanted);
  // As many ASCII digits as present up to maxDigits (at most 9); empty when fewer than minDigits.
  std::optional<int> readNumber(int minDigits, int maxDigits);
  // A decimal fraction of a second with minDigits to maxDigits (at most 9) digits, truncated
  // to whole milliseconds.
  std::optional<int> readFractionMilliseconds(int minDigits, int maxDigits);
  // "+H", "+HH", "+HHMM" or "+HH:MM" (or with '-'), at most 18 hours, as minutes east of UTC.
  std::optional<int> readUtcOffset();

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace engine
