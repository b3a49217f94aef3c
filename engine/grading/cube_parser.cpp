/*
 * Turns .cube text into a Lut3D in one pass. parseCube gives the text to a CubeReader, which cuts
 * it into lines and sends each, by its first word, to a handler for the size, the domain or an
 * entry. The size line creates the table, so it must come before the entries, while domain lines
 * may stand anywhere. Handlers return an empty optional on success and a Refusal at a fault; the
 * first one ends the read and is logged with its line number.
 */
#include <array>
#include <charconv>
#include <cmath>
#include <span>
#include <string>

#include "engine/grading/cube_file.h"

namespace engine {

namespace {

// A '\r' counts as blank, so lines ending in \r\n read like those ending in \n.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimStart(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  return text.substr(i);
}

std::string_view firstWord(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && !isBlank(text[i])) ++i;
  return text.substr(0, i);
}

bool startsLikeANumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

struct Refusal {
  std::string what;
};

// Reads exactly values.size() numbers separated by blanks, the whole of `text`.
std::optional<Refusal> readNumbers(std::string_view text, std::span<float> values) {
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  std::size_t found = 0;
  for (;;) {
    while (at != end && isBlank(*at)) ++at;
    if (at == end) break;
    // Tested before the store, so a surplus number cannot be written past the span.
    if (found == values.size()) return Refusal{std::to_string(values.size()) + " values expected, more found"};
    // from_chars takes no '+', which some writers put before positive numbers.
    const char* const word = at;
    // A lone '+' is not skipped, so from_chars sees it and fails.
    if (*at == '+' && end - at > 1) ++at;
    float& value = values[found++];
    const auto [stop, error] = std::from_chars(at, end, value);
    // from_chars moves past a number too large for a float, so 1e99 is whole but not finite, while
    // 0.5x stops at the x and is not a number.
    const bool whole =
        (error == std::errc() || error == std::errc::result_out_of_range) && (stop == end || isBlank(*stop));
    if (!whole || error != std::errc() || !std::isfinite(value)) {
      const std::string shown(firstWord(std::string_view(word, std::size_t(end - word))));
      return Refusal{"'" + shown + (whole ? "' is not a finite number" : "' is not a number")};
    }
    at = stop;
  }
  if (found != values.size())
    return Refusal{std::to_string(values.size()) + " values expected, " + std::to_string(found) + " found"};
  return std::nullopt;
}

class CubeReader {
 public:
  // Empty when the text is a whole 3D LUT; otherwise what is wrong on line().
  std::optional<Refusal> read(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find('\n', at);
      if (end == std::string_view::npos) end = text.size();
      ++line_;
      if (auto refusal = readLine(trimStart(text.substr(at, end - at)))) return refusal;
      // With no final newline, end is text.size() and this steps one past it, which also ends the
      // loop.
      at = end + 1;
    }
    if (!lut_) return Refusal{"no LUT_3D_SIZE line"};
    if (filled_ != lut_->entries().size())
      return Refusal{std::to_string(lut_->entries().size()) + " entries expected for LUT_3D_SIZE " +
                     std::to_string(lut_->size()) + ", " + std::to_string(filled_) + " found"};
    // A side given alone meets the default other side only now; the fault is on its line.
    if (auto refusal = checkDomain(domainMin_.value_or(Vec3{0, 0, 0}), domainMax_.value_or(Vec3{1, 1, 1}))) {
      // The defaults alone, 0 to 1, pass the check, so a refusal here means a domain line was read
      // and domainLine_ is set.
      line_ = domainLine_;
      return refusal;
    }
    return std::nullopt;
  }

  // Faults found at the end of the text are on its last line.
  int line() const { return line_ > 0 ? line_ : 1; }

  // Moves the table out, so call it once and only after read() returned empty; a domain side not
  // given keeps Lut3D's default.
  Lut3D take() {
    Lut3D lut = std::move(*lut_);
    lut.domainMin = domainMin_.value_or(lut.domainMin);
    lut.domainMax = domainMax_.value_or(lut.domainMax);
    return lut;
  }

 private:
  std::optional<Refusal> readLine(std::string_view line) {
    if (line.empty() || line[0] == '#') return std::nullopt;
    if (startsLikeANumber(line[0])) return readEntry(line);
    const std::string_view keyword = firstWord(line);
    const std::string_view rest = line.substr(keyword.size());
    if (keyword == "LUT_3D_SIZE") return readSize(rest);
    if (keyword == "LUT_1D_SIZE") return Refusal{"1D LUTs are not supported"};
    if (keyword == "DOMAIN_MIN" || keyword == "DOMAIN_MAX" || keyword == "LUT_3D_INPUT_RANGE") domainLine_ = line_;
    if (keyword == "DOMAIN_MIN") return readDomainSide(rest, domainMin_);
    if (keyword == "DOMAIN_MAX") return readDomainSide(rest, domainMax_);
    if (keyword == "LUT_3D_INPUT_RANGE") return readInputRange(rest);
    if (keyword == "TITLE") return std::nullopt;
    float value;
    // Only the stop position counts: a word such as nan is consumed to its end, while an ordinary
    // keyword stops from_chars before that.
    const bool number =
        std::from_chars(keyword.data(), keyword.data() + keyword.size(), value).ptr == keyword.data() + keyword.size();
    // nan and inf are numbers to from_chars, refused as entries; other words
    // among the entries break one; before them they are another tool's keyword.
    if (number || filled_ > 0) return readEntry(line);
    return std::nullopt;
  }

  std::optional<Refusal> readSize(std::string_view rest) {
    if (lut_) return Refusal{"a second LUT_3D_SIZE"};
    rest = trimStart(rest);
    const std::string_view word = firstWord(rest);
    int size = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), size);
    // The size must be the whole rest of the line: 33.0 stops at the point and 33 33 leaves a
    // second word, so both are refused.
    if (word.empty() || error != std::errc() || end != word.data() + word.size() ||
        !trimStart(rest.substr(word.size())).empty())
      return Refusal{"LUT_3D_SIZE needs one whole number"};
    // Checked before emplace because Lut3D's constructor throws on a size out of range.
    if (size < Lut3D::kMinSize || size > Lut3D::kMaxSize)
      return Refusal{"LUT_3D_SIZE " + std::to_string(size) + " is out of range " + std::to_string(Lut3D::kMinSize) +
                     ".." + std::to_string(Lut3D::kMaxSize)};
    lut_.emplace(size);
    return std::nullopt;
  }

  std::optional<Refusal> readEntry(std::string_view line) {
    if (!lut_) return Refusal{"data before LUT_3D_SIZE"};
    std::array<float, 3> rgb;
    if (auto refusal = readNumbers(line, rgb)) return refusal;
    if (filled_ == lut_->entries().size())
      return Refusal{"more than " + std::to_string(filled_) + " entries for LUT_3D_SIZE " +
                     std::to_string(lut_->size())};
    // File order is the table's own order, so filled_ is the index: with size 2, the fourth line
    // goes to entry 3, which is r=1, g=1, b=0.
    lut_->entries()[filled_++] = {rgb[0], rgb[1], rgb[2]};
    return std::nullopt;
  }

  std::optional<Refusal> readDomainSide(std::string_view rest, std::optional<Vec3>& side) {
    std::array<float, 3> v;
    if (auto refusal = readNumbers(rest, v)) return refusal;
    side = Vec3{v[0], v[1], v[2]};
    return checkBothSides();
  }

  std::optional<Refusal> readInputRange(std::string_view rest) {
    std::array<float, 2> range;
    if (auto refusal = readNumbers(rest, range)) return refusal;
    domainMin_ = Vec3{range[0], range[0], range[0]};
    domainMax_ = Vec3{range[1], range[1], range[1]};
    return checkBothSides();
  }

  // Waits until both sides are known: DOMAIN_MIN 2 2 2 followed by DOMAIN_MAX 3 3 3 is valid,
  // though 2 lies above the default maximum of 1.
  std::optional<Refusal> checkBothSides() const {
    if (!domainMin_ || !domainMax_) return std::nullopt;
    return checkDomain(*domainMin_, *domainMax_);
  }

  static std::optional<Refusal> checkDomain(const Vec3& min, const Vec3& max) {
    const float low[3] = {min.x, min.y, min.z};
    const float high[3] = {max.x, max.y, max.z};
    for (int c = 0; c < 3; ++c) {
      if (high[c] <= low[c]) return Refusal{"domain maximum is not above its minimum"};
      // Subtracted in double, so rounding to float cannot lift a width just under the limit up to
      // it.
      if (double(high[c]) - low[c] < Lut3D::kMinDomainWidth) return Refusal{"domain narrower than 2/255"};
    }
    return std::nullopt;
  }

  int line_ = 0;
  int domainLine_ = 0;
  std::optional<Lut3D> lut_;
  // Entries read so far, and so the index of the next one.
  std::size_t filled_ = 0;
  std::optional<Vec3> domainMin_, domainMax_;
};

}  // namespace

std::optional<Lut3D> parseCube(std::string_view text, std::string_view name, Log& log) {
  CubeReader reader;
  if (auto refusal = reader.read(text)) {
    log.warning("LUT " + std::string(name) + " refused, line " + std::to_string(reader.line()) + ": " + refusal->what);
    return std::nullopt;
  }
  return reader.take();
}

}  // namespace engine
