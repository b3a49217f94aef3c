#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hosts {

// Writes JSON text one value at a time, indented two spaces with one member
// a line, so that two dumps compare well with diff. Short arrays of numbers
// can be kept on one line. Strings are escaped for JSON, and bytes that are
// not UTF-8 become U+FFFD, so any text the app holds gives valid output.
// Misuse (a value where a key is due, unbalanced ends) is a programming
// error and is not checked beyond debug assertions.
class JsonWriter {
 public:
  void beginObject();
  void endObject();
  // A one-line array, for short lists of numbers or names such as a position.
  void beginArray(bool oneLine = false);
  void endArray();
  void key(std::string_view name);

  void value(std::string_view text);
  void value(const char* text) { value(std::string_view(text)); }
  void value(bool flag);
  void value(std::int64_t number);
  void value(int number) { value(static_cast<std::int64_t>(number)); }
  void value(std::uint64_t number);
  // Not-a-number and infinities, which JSON cannot hold, are written as null.
  void value(double number);
  void null();

  // The text so far; complete once every object and array has been ended.
  const std::string& text() const { return out_; }

 private:
  struct Level {
    bool array;
    bool oneLine;
    bool empty = true;
  };
  void beforeValue();
  void newLine();

  std::string out_;
  std::vector<Level> levels_;
  bool keyPending_ = false;
};

// The text as a JSON string literal, quotes included.
std::string jsonQuoted(std::string_view text);

}  // namespace hosts
