#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/grading/cube_file.h"

namespace engine {

namespace {

constexpr int kMaxTokens = 4;  // enough to tell "three values" from "too many"

// One line cut into its first few whitespace-separated words.
struct Words {
  std::array<std::string_view, kMaxTokens> word;
  int count = 0;  // capped at kMaxTokens
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

Words splitWords(std::string_view line) {
  Words words;
  std::size_t i = 0;
  while (words.count < kMaxTokens) {
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i == line.size()) break;
    const std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    words.word[words.count++] = line.substr(start, i - start);
  }
  return words;
}

enum class NumberCheck { Ok, NotANumber, NotFinite };

NumberCheck readNumber(std::string_view word, float& value) {
  if (word.size() > 1 && word[0] == '+') word.remove_prefix(1);
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return NumberCheck::NotANumber;
  return std::isfinite(value) ? NumberCheck::Ok : NumberCheck::NotFinite;
}

struct Refusal {
  std::string what;
};

class CubeReader {
 public:
  // Empty when the text is a whole 3D LUT; otherwise what is wrong on `line()`.
  std::optional<Refusal> read(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string_view::npos) end = text.size();
      ++line_;
      if (auto refusal = readLine(text.substr(at, end - at))) return refusal;
      at = end + 1;
    }
    if (!lut_) return Refusal{"no LUT_3D_SIZE line"};
    if (filled_ != lut_->entries().size())
      return Refusal{std::to_string(lut_->entries().size()) + " entries expected for LUT_3D_SIZE " +
                     std::to_string(lut_->size()) + ", " + std::to_string(filled_) + " found"};
    return std::nullopt;
  }

  int line() const { return line_; }
  Lut3D take() {
    Lut3D lut = std::move(*lut_);
    lut.domainMin = domainMin_.value_or(lut.domainMin);
    lut.domainMax = domainMax_.value_or(lut.domainMax);
    return lut;
  }

 private:
  std::optional<Refusal> readLine(std::string_view text) {
    const Words words = splitWords(text);
    if (words.count == 0 || words.word[0][0] == '#') return std::nullopt;
    float first;
    if (readNumber(words.word[0], first) != NumberCheck::NotANumber) return readEntry(words);
    const std::string_view keyword = words.word[0];
    if (keyword == "LUT_3D_SIZE") return readSize(words);
    if (keyword == "LUT_1D_SIZE") return Refusal{"1D LUTs are not supported"};
    if (keyword == "DOMAIN_MIN") return readTriple(words, domainMin_);
    if (keyword == "DOMAIN_MAX") return readTriple(words, domainMax_);
    if (keyword == "LUT_3D_INPUT_RANGE") return readInputRange(words);
    // Stray words among the entries are a broken entry; before them, another tool's keyword.
    if (filled_ > 0) return Refusal{"'" + std::string(keyword) + "' is not a number"};
    return std::nullopt;
  }

  std::optional<Refusal> readSize(const Words& words) {
    if (lut_) return Refusal{"a second LUT_3D_SIZE"};
    int size = 0;
    const std::string_view word = words.word[1];
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), size);
    if (words.count != 2 || error != std::errc() || end != word.data() + word.size())
      return Refusal{"LUT_3D_SIZE needs one whole number"};
    if (size < Lut3D::kMinSize || size > Lut3D::kMaxSize)
      return Refusal{"LUT_3D_SIZE " + std::to_string(size) + " is out of range " + std::to_string(Lut3D::kMinSize) +
                     ".." + std::to_string(Lut3D::kMaxSize)};
    lut_.emplace(size);
    return std::nullopt;
  }

  // `count` numbers from the words after the first one (all words for an entry).
  template <std::size_t kCount>
  std::optional<Refusal> readNumbers(const Words& words, int first, std::array<float, kCount>& values) {
    const int found = words.count - first;
    if (found != int(kCount)) {
      const std::string foundText = words.count == kMaxTokens ? "more" : std::to_string(found);
      return Refusal{std::to_string(kCount) + " values expected, " + foundText + " found"};
    }
    for (std::size_t i = 0; i < kCount; ++i) {
      const std::string_view word = words.word[first + i];
      switch (readNumber(word, values[i])) {
        case NumberCheck::Ok: break;
        case NumberCheck::NotANumber: return Refusal{"'" + std::string(word) + "' is not a number"};
        case NumberCheck::NotFinite: return Refusal{"'" + std::string(word) + "' is not a finite number"};
      }
    }
    return std::nullopt;
  }

  std::optional<Refusal> readEntry(const Words& words) {
    if (!lut_) return Refusal{"data before LUT_3D_SIZE"};
    std::array<float, 3> rgb;
    if (auto refusal = readNumbers(words, 0, rgb)) return refusal;
    if (filled_ == lut_->entries().size())
      return Refusal{"more than " + std::to_string(filled_) + " entries for LUT_3D_SIZE " + std::to_string(lut_->size())};
    lut_->entries()[filled_++] = {rgb[0], rgb[1], rgb[2]};
    return std::nullopt;
  }

  std::optional<Refusal> readTriple(const Words& words, std::optional<Vec3>& target) {
    std::array<float, 3> v;
    if (auto refusal = readNumbers(words, 1, v)) return refusal;
    target = Vec3{v[0], v[1], v[2]};
    return checkDomain();
  }

  std::optional<Refusal> readInputRange(const Words& words) {
    std::array<float, 2> range;
    if (auto refusal = readNumbers(words, 1, range)) return refusal;
    domainMin_ = Vec3{range[0], range[0], range[0]};
    domainMax_ = Vec3{range[1], range[1], range[1]};
    return checkDomain();
  }

  std::optional<Refusal> checkDomain() {
    if (!domainMin_ || !domainMax_) return std::nullopt;
    const float low[3] = {domainMin_->x, domainMin_->y, domainMin_->z};
    const float high[3] = {domainMax_->x, domainMax_->y, domainMax_->z};
    for (int c = 0; c < 3; ++c) {
      if (high[c] <= low[c]) return Refusal{"domain maximum is not above its minimum"};
      if (double(high[c]) - low[c] < Lut3D::kMinDomainWidth) return Refusal{"domain narrower than 2/255"};
    }
    return std::nullopt;
  }

  int line_ = 0;
  std::optional<Lut3D> lut_;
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
