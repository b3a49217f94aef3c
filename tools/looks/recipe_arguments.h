#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace tools {

// A mistake on one recipe line; the parser adds the file and line number.
class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct NumberRange {
  float low, high;
};

// The words after an operation's name: plain values in order, and key=value
// pairs in any order. Every read checks the text and the range and throws a
// RecipeError that names the operation; finish() refuses leftovers, so a
// misspelt key never passes silently.
class RecipeArguments {
 public:
  RecipeArguments(std::string_view operation, const std::vector<std::string_view>& words);

  std::size_t positionalCount() const { return positional_.size(); }
  float number(std::size_t index, std::string_view what, NumberRange range);
  std::string_view word(std::size_t index, std::string_view what);
  // "x,y" with both in [0, 1].
  engine::Vec2 point(std::size_t index);

  bool has(std::string_view key) const;
  float named(std::string_view key, NumberRange range, float fallback);
  // "a,b,c"
  engine::Vec3 namedTriple(std::string_view key, NumberRange range, engine::Vec3 fallback);

  void finish();

 private:
  struct Named {
    std::string_view key, value;
    bool used = false;
  };
  std::optional<std::string_view> take(std::string_view key);
  float parseNumber(std::string_view text, std::string_view what, NumberRange range) const;
  [[noreturn]] void fail(const std::string& reason) const;

  std::string operation_;
  std::vector<std::string_view> positional_;
  std::vector<bool> positionalUsed_;
  std::vector<Named> named_;
};

}  // namespace tools
