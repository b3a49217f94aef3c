/*
 * Reads recipe text line by line into a list of looks. A look line starts a new recipe, and each
 * following operation line is appended to the latest one, so line order is the order in which
 * operations are applied. An operation's keyword picks a reader from a table; the reader takes its
 * values through RecipeArguments, which checks the ranges. Mistakes travel as RecipeError up to
 * parseRecipes(), which logs the file and line and gives up on the whole text.
 */
#include "tools/looks/recipe_parser.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "tools/looks/recipe_arguments.h"

namespace tools {
namespace {

// Negative hues are allowed because hueColour() wraps them: -30 is the same as 330.
constexpr NumberRange kHue{-360, 360};
constexpr NumberRange kAmount{0, 1};
constexpr NumberRange kSigned{-1, 1};
constexpr NumberRange kMixWeight{-2, 2};

LookOperation readExposure(RecipeArguments& args) { return Exposure{args.number(0, "stops", {-4, 4})}; }

LookOperation readContrast(RecipeArguments& args) {
  return Contrast{args.number(0, "amount", {0.1f, 4}), args.named("pivot", {0.05f, 0.95f}, 0.5f)};
}

LookOperation readGamma(RecipeArguments& args) { return Gamma{args.number(0, "value", {0.1f, 10})}; }

LookOperation readWhiteBalance(RecipeArguments& args) {
  // Both settings default to 0, so a line without either would do nothing.
  if (!args.has("temperature") && !args.has("tint")) throw RecipeError("white_balance: needs temperature= or tint=");
  return WhiteBalance{args.named("temperature", kSigned, 0), args.named("tint", kSigned, 0)};
}

CurveChannel curveChannel(std::string_view name) {
  if (name == "master") return CurveChannel::Master;
  if (name == "red") return CurveChannel::Red;
  if (name == "green") return CurveChannel::Green;
  if (name == "blue") return CurveChannel::Blue;
  throw RecipeError("curve: channel '" + std::string(name) + "' is not master, red, green or blue");
}

LookOperation readCurve(RecipeArguments& args) {
  CurveChannel channel = curveChannel(args.word(0, "channel"));
  // The channel is a positional word too, so two points make three.
  if (args.positionalCount() < 3) throw RecipeError("curve: needs at least two points x,y");
  std::vector<engine::Vec2> points;
  for (std::size_t i = 1; i < args.positionalCount(); ++i) {
    engine::Vec2 point = args.point(i);
    // Equal x values are refused as well: 0.5,0.2 followed by 0.5,0.8 is an error.
    if (!points.empty() && point.x <= points.back().x)
      throw RecipeError("curve: point x values must increase from left to right");
    points.push_back(point);
  }
  return Curve{channel, ToneCurve(std::move(points))};
}

LookOperation readSaturation(RecipeArguments& args) { return Saturation{args.number(0, "factor", {0, 4})}; }

LookOperation readVibrance(RecipeArguments& args) { return Vibrance{args.number(0, "amount", {-1, 2})}; }

// Every setting is optional. An amount left out is 0, so a hue given alone is accepted but adds no
// tint.
LookOperation readSplitTone(RecipeArguments& args) {
  SplitTone tone;
  tone.shadowHue = args.named("shadow_hue", kHue, 0);
  tone.shadowAmount = args.named("shadow_amount", kAmount, 0);
  tone.highlightHue = args.named("highlight_hue", kHue, 0);
  tone.highlightAmount = args.named("highlight_amount", kAmount, 0);
  tone.balance = args.named("balance", kSigned, 0);
  return tone;
}

// Fade scales the colour by 1 - amount, so the limit of 0.9 leaves at least a tenth of the
// contrast.
LookOperation readFade(RecipeArguments& args) { return Fade{args.number(0, "amount", {0, 0.9f})}; }

LookOperation readMonochrome(RecipeArguments& args) {
  Monochrome mono;
  // A partial set would mix with the default luma weights: red=1 alone would keep green at 0.7152
  // and blue at 0.0722, summing to about 1.79 and overexposing the grey.
  int weightsGiven = args.has("red") + args.has("green") + args.has("blue");
  if (weightsGiven != 0 && weightsGiven != 3) throw RecipeError("mono: give red=, green= and blue= together or none");
  mono.weights = {args.named("red", kMixWeight, mono.weights.x), args.named("green", kMixWeight, mono.weights.y),
                  args.named("blue", kMixWeight, mono.weights.z)};
  mono.tintHue = args.named("tint_hue", kHue, 0);
  mono.tintAmount = args.named("tint_amount", kAmount, 0);
  return mono;
}

LookOperation readHueShift(RecipeArguments& args) { return HueShift{args.number(0, "degrees", {-180, 180})}; }

LookOperation readChannelMix(RecipeArguments& args) {
  ChannelMix mix;
  // The rows start as the identity, so an output channel that isn't given stays as it was.
  mix.rows = {args.namedTriple("red", kMixWeight, mix.rows[0]), args.namedTriple("green", kMixWeight, mix.rows[1]),
              args.namedTriple("blue", kMixWeight, mix.rows[2])};
  return mix;
}

struct OperationReader {
  std::string_view keyword;
  LookOperation (*read)(RecipeArguments&);
};

// Keywords must match exactly, including case. A new operation needs an entry here, a place in
// LookOperation and an apply() overload.
constexpr OperationReader kReaders[] = {
    {"exposure", readExposure},  {"contrast", readContrast},
    {"gamma", readGamma},        {"white_balance", readWhiteBalance},
    {"curve", readCurve},        {"saturation", readSaturation},
    {"vibrance", readVibrance},  {"split_tone", readSplitTone},
    {"fade", readFade},          {"mono", readMonochrome},
    {"hue_shift", readHueShift}, {"channel_mix", readChannelMix},
};

std::vector<std::string_view> splitWords(std::string_view line) {
  // Without a '#', find gives npos and substr keeps the whole line.
  line = line.substr(0, line.find('#'));
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (true) {
    // Treating '\r' as a space keeps Windows line endings out of the last word.
    at = line.find_first_not_of(" \t\r", at);
    if (at == std::string_view::npos) return words;
    std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
}

// The "look NUMBER NAME" line, the recipe's first.
LookRecipe readLookHeader(const std::vector<std::string_view>& words, const std::vector<LookRecipe>& looks) {
  if (words.size() != 3) throw RecipeError("look: write 'look NUMBER NAME' (the name is one word)");
  int number = -1;
  auto [stop, status] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), number);
  if (status != std::errc() || stop != words[1].data() + words[1].size())
    throw RecipeError("look: '" + std::string(words[1]) + "' is not a look number");
  // Numbers must run 0, 1, 2 and so on without gaps, so a look's number is also its index in the
  // list. bakeLookFiles() picks recipes by that index.
  if (number != static_cast<int>(looks.size()))
    throw RecipeError("look: expected look number " + std::to_string(looks.size()) + " here, not " +
                      std::string(words[1]));
  for (const LookRecipe& look : looks)
    if (look.name == words[2])
      throw RecipeError("look: the name " + look.name + " is already look " + std::to_string(look.number));
  return LookRecipe{number, std::string(words[2]), {}};
}

// Needs at least one word; parseRecipes() skips empty lines before calling it.
LookOperation readOperation(const std::vector<std::string_view>& words) {
  for (const OperationReader& reader : kReaders) {
    if (reader.keyword != words[0]) continue;
    RecipeArguments args(words[0], {words.begin() + 1, words.end()});
    LookOperation operation = reader.read(args);
    // Runs after the reader, when any word still unmarked is one the operation doesn't know.
    args.finish();
    return operation;
  }
  throw RecipeError("unknown operation '" + std::string(words[0]) + "'");
}

}  // namespace

std::optional<std::vector<LookRecipe>> parseRecipes(std::string_view text, std::string_view fileName,
                                                    engine::Log& log) {
  std::vector<LookRecipe> looks;
  int lineNumber = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    // A last line without a newline ends at the text's size; at then moves past it and the loop
    // stops.
    std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // Counted before blank and comment lines are skipped, so reported numbers match the file.
    ++lineNumber;
    try {
      std::vector<std::string_view> words = splitWords(line);
      if (words.empty()) continue;
      if (words[0] == "look") {
        looks.push_back(readLookHeader(words, looks));
        continue;
      }
      // Also guards looks.back() below, which needs a look to exist.
      if (looks.empty()) throw RecipeError("'" + std::string(words[0]) + "' comes before the first look line");
      looks.back().operations.push_back(readOperation(words));
    } catch (const RecipeError& error) {
      log.error(std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + error.what());
      return std::nullopt;
    }
  }
  // Reached with an empty text or one holding nothing but blanks and comments.
  if (looks.empty()) {
    log.error(std::string(fileName) + ": no look in the file");
    return std::nullopt;
  }
  return looks;
}

}  // namespace tools
