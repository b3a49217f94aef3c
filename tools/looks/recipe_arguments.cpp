/*
 * Sorts an operation's words into plain values and key=value pairs, then hands them out as checked
 * numbers, points and triples. Each read marks its word as used, and finish() relies on those
 * marks, so it must come after the last read. Errors pass through fail(), which puts the
 * operation's name in front.
 */
#include "tools/looks/recipe_arguments.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace tools {
namespace {

// Empty parts are kept: "1,,2" gives three and an empty text gives one. Callers can thus check the
// count, and parseNumber() refuses the empty part.
std::vector<std::string_view> splitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return parts;
    start = comma + 1;
  }
}

std::string formatNumber(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

// The words are kept as views, so the text behind them must outlive this object; the operation's
// name is copied.
RecipeArguments::RecipeArguments(std::string_view operation, const std::vector<std::string_view>& words)
    : operation_(operation) {
  for (std::string_view word : words) {
    std::size_t equals = word.find('=');
    if (equals == std::string_view::npos) {
      positional_.push_back(word);
      continue;
    }
    std::string_view key = word.substr(0, equals);
    if (key.empty()) fail("'" + std::string(word) + "' has no name before '='");
    if (has(key)) fail(std::string(key) + " is given twice");
    // Split at the first '=', so any further one stays in the value.
    named_.push_back({key, word.substr(equals + 1)});
  }
  positionalUsed_.assign(positional_.size(), false);
}

float RecipeArguments::number(std::size_t index, std::string_view what, NumberRange range) {
  return parseNumber(word(index, what), what, range);
}

std::string_view RecipeArguments::word(std::size_t index, std::string_view what) {
  if (index >= positional_.size()) fail("missing " + std::string(what));
  positionalUsed_[index] = true;
  return positional_[index];
}

engine::Vec2 RecipeArguments::point(std::size_t index) {
  std::string_view text = word(index, "curve point");
  std::vector<std::string_view> parts = splitCommas(text);
  if (parts.size() != 2) fail("curve point '" + std::string(text) + "' is not x,y");
  return {parseNumber(parts[0], "curve point x", {0, 1}), parseNumber(parts[1], "curve point y", {0, 1})};
}

// Doesn't mark the key as used, so asking for a key is not enough to satisfy finish().
bool RecipeArguments::has(std::string_view key) const {
  for (const Named& entry : named_)
    if (entry.key == key) return true;
  return false;
}

std::optional<std::string_view> RecipeArguments::take(std::string_view key) {
  for (Named& entry : named_) {
    if (entry.key != key) continue;
    entry.used = true;
    return entry.value;
  }
  return std::nullopt;
}

// The fallback is returned as it is, without a range check.
float RecipeArguments::named(std::string_view key, NumberRange range, float fallback) {
  std::optional<std::string_view> value = take(key);
  return value ? parseNumber(*value, key, range) : fallback;
}

engine::Vec3 RecipeArguments::namedTriple(std::string_view key, NumberRange range, engine::Vec3 fallback) {
  std::optional<std::string_view> value = take(key);
  if (!value) return fallback;
  std::vector<std::string_view> parts = splitCommas(*value);
  if (parts.size() != 3) fail(std::string(key) + " needs three numbers a,b,c");
  return {parseNumber(parts[0], key, range), parseNumber(parts[1], key, range), parseNumber(parts[2], key, range)};
}

void RecipeArguments::finish() {
  for (const Named& entry : named_)
    if (!entry.used) fail("unknown setting '" + std::string(entry.key) + "'");
  for (std::size_t i = 0; i < positional_.size(); ++i)
    if (!positionalUsed_[i]) fail("unexpected '" + std::string(positional_[i]) + "'");
}

float RecipeArguments::parseNumber(std::string_view text, std::string_view what, NumberRange range) const {
  float value = 0;
  // With "+-1" the plus stays on, so from_chars refuses it; stripping it would let the text pass
  // as -1.
  bool plusSign = text.starts_with('+') && !text.starts_with("+-");  // from_chars takes no '+'
  std::string_view digits = plusSign ? text.substr(1) : text;
  const char* end = digits.data() + digits.size();
  auto [stop, status] = std::from_chars(digits.data(), end, value);
  // Stopping before the end refuses "0.5x". from_chars accepts "nan" and "inf", and a NaN would
  // slip through both range comparisons below, hence isfinite.
  if (digits.empty() || status != std::errc() || stop != end || !std::isfinite(value))
    fail(std::string(what) + " '" + std::string(text) + "' is not a number");
  if (value < range.low || value > range.high)
    fail(std::string(what) + " " + std::string(text) + " is outside " + formatNumber(range.low) + " to " +
         formatNumber(range.high));
  return value;
}

void RecipeArguments::fail(const std::string& reason) const { throw RecipeError(operation_ + ": " + reason); }

}  // namespace tools
