/*
 * Turns the text of a driver script into typed commands, and into one error for each line that
 * cannot be read. parseScript() cuts the text into lines and tokenizes them; readCommand() finds
 * the command's form in a table by the first token, checks the argument count, and lets the form's
 * reader build the action through Arguments. A bad word anywhere on that path throws LineError,
 * which is caught line by line, so reading goes on with the next line. Nothing is run here: the
 * policy table is only asked whether the words of native-policy are acceptable.
 */
#include "hosts/headless/script_parser.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "engine/platform/iso8601.h"
#include "hosts/headless/script_tokenizer.h"

namespace hosts {
namespace {

// A script is a test or a soak: an hour of frames at 60 fps is more than either needs,
// and a bound keeps a typo from running for ever.
constexpr int kMostFrames = 216000;
// At 60 fps this is the same hour, 3600 * 60 = 216000 frames. The error text prints the bound as
// an int, so keep it whole.
constexpr double kMostWaitSeconds = 3600;

// Thrown by the argument readers; becomes the line's error.
struct LineError {
  std::string reason;
};

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Succeeds only when the number fills the whole text: "12x" stops at the x and gives nothing, as
// do an empty text, a leading plus sign and a value too large for long long. A leading minus is
// read.
std::optional<long long> parseWhole(std::string_view text) {
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The same whole-text rule for decimals, so "1e3" is 1000. from_chars also reads "inf" and "nan",
// which the isfinite test turns away before they can reach a coordinate or a time.
std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// The arguments of one command, read by position with the names its usage
// gives them, so that errors say which one is wrong.
class Arguments {
 public:
  // Keeps a view and no copy, so the token vector must outlive this object. Position 0 is the
  // first word after the command's name.
  explicit Arguments(std::span<const ScriptToken> tokens) : tokens_(tokens) {}

  std::size_t size() const { return tokens_.size(); }
  // No bounds check here or in text(): a reader may use positions below its form's minimum freely,
  // and must look at size() before it touches an optional one.
  const ScriptToken& token(std::size_t i) const { return tokens_[i]; }
  const std::string& text(std::size_t i) const { return tokens_[i].text; }

  // The range is tested on the long long, before the cast: 3000000000 is read whole, exceeds the
  // int maximum and is refused where a cast first would have changed its value.
  int count(std::size_t i, std::string_view name, int minimum, int maximum = std::numeric_limits<int>::max()) const {
    auto value = parseWhole(text(i));
    if (!value || *value < minimum || *value > maximum)
      throw LineError{std::string(name) + " must be a whole number from " + std::to_string(minimum) + " to " +
                      std::to_string(maximum) + ", got " + quoted(text(i))};
    return static_cast<int>(*value);
  }
  int frames(std::size_t i, std::string_view name, int minimum) const { return count(i, name, minimum, kMostFrames); }
  double seconds(std::size_t i, std::string_view name) const {
    auto value = parseNumber(text(i));
    if (!value || *value < 0 || *value > kMostWaitSeconds)
      throw LineError{std::string(name) + " must be a number from 0 to " + std::to_string(int(kMostWaitSeconds)) +
                      ", got " + quoted(text(i))};
    return *value;
  }
  // Has no range, so negative numbers pass; advance-clock reads its seconds through this and not
  // through seconds(), which refuses them.
  double coordinate(std::size_t i, std::string_view name) const {
    auto value = parseNumber(text(i));
    if (!value) throw LineError{std::string(name) + " must be a number, got " + quoted(text(i))};
    return *value;
  }
  // Takes two positions, i and i + 1. In drag the points therefore start at 0 and 2, and FRAMES is
  // at 4. X is read first, so its error is the one shown when both are bad.
  engine::Vec2 point(std::size_t i, std::string_view xName, std::string_view yName) const {
    return {static_cast<float>(coordinate(i, xName)), static_cast<float>(coordinate(i + 1, yName))};
  }
  std::string key(std::size_t i) const {
    if (!engine::InputState::isKnownKey(text(i)))
      throw LineError{"unknown key " + quoted(text(i)) + "; keys are back, space and a to z"};
    return text(i);
  }
  std::vector<std::string> textsFrom(std::size_t first) const {
    std::vector<std::string> texts;
    for (std::size_t i = first; i < size(); ++i) texts.push_back(text(i));
    return texts;
  }

 private:
  std::span<const ScriptToken> tokens_;
};

// Both limits count the arguments without the command's name. readCommand() checks them before it
// calls read, which is why the readers index required arguments without a test.
struct CommandForm {
  std::string usage;  // as the error for a wrong argument count shows it
  std::size_t minimum;
  std::size_t maximum;
  std::function<ScriptAction(const Arguments&, const NativePolicyTable&)> read;
};

command::Pointer pointer(command::Pointer::Action action, const Arguments& a) { return {action, a.point(0, "X", "Y")}; }

engine::TouchPhase touchPhase(const std::string& word) {
  if (word == "down") return engine::TouchPhase::Began;
  if (word == "move") return engine::TouchPhase::Moved;
  if (word == "up") return engine::TouchPhase::Ended;
  throw LineError{"the touch phase must be down, move or up, got " + quoted(word)};
}

// An absent argument gives a default MessageArg. Bare 5 becomes the int 5, while 2.5, and whole
// numbers outside the range of int such as 3000000000, are sent as text.
engine::MessageArg messageArgument(const Arguments& a, std::size_t i) {
  if (i >= a.size()) return {};
  // Quoting keeps a number as text: SetName "3" sends the string "3".
  if (!a.token(i).quoted)
    if (auto whole = parseWhole(a.text(i));
        whole && *whole >= std::numeric_limits<int>::min() && *whole <= std::numeric_limits<int>::max())
      return static_cast<int>(*whole);
  return a.text(i);
}

const std::map<std::string, CommandForm, std::less<>>& commandForms() {
  using P = command::Pointer::Action;
  constexpr std::size_t kAny = std::numeric_limits<std::size_t>::max();
  // Built at the first call and shared by later ones. The readers keep no state and are handed the
  // policy table each time, so one table of forms serves every script.
  static const std::map<std::string, CommandForm, std::less<>> forms = {
      {"frames", {"frames N", 1, 1, [](auto& a, auto&) { return command::RunFrames{a.frames(0, "N", 0)}; }}},
      {"wait", {"wait SECONDS", 1, 1, [](auto& a, auto&) { return command::Wait{a.seconds(0, "SECONDS")}; }}},
      {"press", {"press X Y", 2, 2, [](auto& a, auto&) { return pointer(P::Press, a); }}},
      {"move", {"move X Y", 2, 2, [](auto& a, auto&) { return pointer(P::Move, a); }}},
      {"release", {"release X Y", 2, 2, [](auto& a, auto&) { return pointer(P::Release, a); }}},
      {"tap", {"tap X Y", 2, 2, [](auto& a, auto&) { return command::Tap{a.point(0, "X", "Y")}; }}},
      {"tap-object",
       {"tap-object NAME [if-active]", 1, 2,
        [](auto& a, auto&) {
          if (a.size() > 1 && a.text(1) != "if-active")
            throw LineError{"only if-active may follow the name of tap-object, got " + quoted(a.text(1))};
          // The word itself was checked above, so its mere presence sets the flag.
          return command::TapObject{a.text(0), a.size() > 1};
        }}},
      {"drag",
       {"drag X1 Y1 X2 Y2 FRAMES", 5, 5,
        [](auto& a, auto&) {
          return command::Drag{a.point(0, "X1", "Y1"), a.point(2, "X2", "Y2"), a.frames(4, "FRAMES", 1)};
        }}},
      {"touch",
       {"touch ID down|move|up X Y", 4, 4,
        [](auto& a, auto&) {
          return command::Touch{a.count(0, "ID", 0), touchPhase(a.text(1)), a.point(2, "X", "Y")};
        }}},
      {"key",
       {"key NAME", 1, 1,
        [](auto& a, auto&) {
          // A single key stroke is a hold of one frame, so both commands share one type.
          return command::Key{a.key(0), 1};
        }}},
      {"hold-key",
       {"hold-key NAME FRAMES", 2, 2,
        [](auto& a, auto&) {
          return command::Key{a.key(0), a.frames(1, "FRAMES", 1)};
        }}},
      {"native",
       {"native METHOD [ARG]", 1, 2,
        [](auto& a, auto&) {
          // Unlike the argument of message, this one stays text even when it looks like a number.
          return command::Native{a.text(0), a.size() > 1 ? a.text(1) : std::string()};
        }}},
      {"message",
       {"message OBJECT METHOD [ARG]", 2, 3,
        [](auto& a, auto&) {
          return command::Message{a.text(0), a.text(1), messageArgument(a, 2)};
        }}},
      {"native-policy",
       {"native-policy FUNCTION POLICY [WORD...]", 2, kAny,
        [](auto& a, const NativePolicyTable& policies) {
          auto kindAndWords = a.textsFrom(1);
          // Asked while reading, so that a bad policy is reported with its line before any command
          // has run. The list has at least the policy's kind, since the form demands two
          // arguments.
          if (auto error = policies.check(kindAndWords)) throw LineError{*error};
          return command::SetNativePolicy{a.text(0), std::move(kindAndWords)};
        }}},
      {"pause", {"pause", 0, 0, [](auto&, auto&) { return command::Pause{true}; }}},
      {"resume", {"resume", 0, 0, [](auto&, auto&) { return command::Pause{false}; }}},
      {"clock",
       {"clock ISO-8601", 1, 1,
        [](auto& a, auto&) {
          auto time = engine::parseIso8601(a.text(0));
          if (!time) throw LineError{"not an ISO 8601 date: " + quoted(a.text(0))};
          return command::SetClock{*time};
        }}},
      {"advance-clock",
       {"advance-clock SECONDS", 1, 1,
        [](auto& a, auto&) { return command::AdvanceClock{a.coordinate(0, "SECONDS")}; }}},
      {"screenshot", {"screenshot FILE", 1, 1, [](auto& a, auto&) { return command::Screenshot{a.text(0)}; }}},
      {"dump", {"dump FILE", 1, 1, [](auto& a, auto&) { return command::Dump{a.text(0)}; }}},
      {"expect-native",
       {"expect-native FUNCTION [ARG...]", 1, 3,
        [](auto& a, auto&) {
          // The expected arguments stay text, numbers included, and the list is empty when only
          // the function is named.
          return command::ExpectNative{a.text(0), a.textsFrom(1)};
        }}},
  };
  return forms;
}

// Needs at least one token, as it takes the front one for the name; parseScript() skips lines that
// have none.
ScriptAction readCommand(std::span<const ScriptToken> tokens, const NativePolicyTable& policies) {
  const std::string& name = tokens.front().text;
  auto form = commandForms().find(name);
  if (form == commandForms().end()) throw LineError{"unknown command " + quoted(name)};
  Arguments arguments(tokens.subspan(1));
  // For example, "drag 1 2 3 4" has four arguments where five are needed, so the error shows the
  // usage of drag.
  if (arguments.size() < form->second.minimum || arguments.size() > form->second.maximum)
    throw LineError{"wrong number of arguments for " + name + ": usage is " + quoted(form->second.usage)};
  return form->second.read(arguments, policies);
}

}  // namespace

std::string scriptError(int line, std::string_view reason) {
  return "script:" + std::to_string(line) + ": " + std::string(reason);
}

ParsedScript parseScript(std::string_view text, const NativePolicyTable& policies) {
  ParsedScript script;
  int line = 0;
  while (!text.empty() || line == 0) {
    ++line;
    auto end = text.find('\n');
    std::string_view content = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::string error;
    auto tokens = tokenizeScriptLine(content, error);
    try {
      if (!tokens) throw LineError{error};
      // The number counts blank and comment lines too, so errors during the run point at the right
      // place in the script. If readCommand() throws, nothing has been added to the commands.
      if (!tokens->empty()) script.commands.push_back({line, readCommand(*tokens, policies)});
    } catch (const LineError& failure) {
      script.errors.push_back(scriptError(line, failure.reason));
    }
  }
  return script;
}

}  // namespace hosts
