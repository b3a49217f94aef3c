/*
 * Turns the arguments after the program name into a CommandLine and builds the usage, help and
 * version texts. parseCommandLine() handles the plain flags itself and finds options that take a
 * value in a table, whose handlers check the text and write it into ProgramOptions. A handler
 * answers nothing on success or a complete error line, and the first such line ends the parse as a
 * refusal. Nothing is printed here; the caller acts on the result.
 */
#include "hosts/common/program_options.h"

#include <charconv>
#include <functional>

#include "engine/platform/iso8601.h"

namespace hosts {
namespace {

// A frame is drawn in memory at full size, several times over for a screenshot; 16 Mpx
// (64 MiB a frame) is more than a 5K display and keeps a typo from taking gigabytes.
constexpr int kMaximumScreenSide = 8192;
// The sides and the total are limited separately: 8192x2048 is exactly 16777216 pixels and passes,
// while 8192x8192 keeps to the side limit but is refused for its 67108864 pixels.
constexpr long long kMaximumScreenPixels = 4096LL * 4096;
constexpr int kMaximumFps = 1000;

// from_chars stops at the first character it cannot use, so the end must be the end of the text:
// "60" gives 60, "60fps" nothing. Spaces, a leading plus and numbers too large for the type are
// refused too. A signed type does accept "-5", which is why callers that read an int check the
// lower bound.
template <class Number>
std::optional<Number> wholeNumber(std::string_view text) {
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Each handler stores its value or returns why it cannot.
using ValueHandler = std::function<std::optional<std::string>(ProgramOptions&, std::string_view)>;

struct OptionWithValue {
  std::string_view name;
  ValueHandler store;
};

// Splits at the first 'x', so "720x1280" gives 720 and 1280, while "720x" or "1x2x3" leaves a
// height that is not a whole number. The options are written only after all checks have passed,
// and screenGiven then tells the desktop that the size was asked for.
std::optional<std::string> storeScreen(ProgramOptions& options, std::string_view text) {
  auto x = text.find('x');
  auto width = x == std::string_view::npos ? std::nullopt : wholeNumber<int>(text.substr(0, x));
  auto height = x == std::string_view::npos ? std::nullopt : wholeNumber<int>(text.substr(x + 1));
  if (!width || !height || *width < 1 || *height < 1 || *width > kMaximumScreenSide || *height > kMaximumScreenSide ||
      static_cast<long long>(*width) * *height > kMaximumScreenPixels)
    return "invalid --screen " + quoted(text) + ": expected WIDTHxHEIGHT, each from 1 to " +
           std::to_string(kMaximumScreenSide) + " pixels and " + std::to_string(kMaximumScreenPixels) +
           " pixels in all";
  options.screenWidth = *width;
  options.screenHeight = *height;
  options.screenGiven = true;
  return std::nullopt;
}

std::optional<std::string> storeClock(ProgramOptions& options, std::string_view text) {
  auto time = engine::parseIso8601(text);
  if (!time) return "invalid --clock " + quoted(text) + ": expected an ISO 8601 date such as 2026-12-22T10:00:00Z";
  options.clock = *time;
  return std::nullopt;
}

std::optional<std::string> storeZone(ProgramOptions& options, std::string_view text) {
  auto minutes = engine::parseUtcOffset(text);
  if (!minutes)
    return "invalid --tz " + quoted(text) + ": expected an offset from UTC such as +02:00 or -05:30, at most 18 hours";
  options.utcOffsetMinutes = *minutes;
  return std::nullopt;
}

// The unsigned type does the range check: "-1" and "4294967296" both fail to parse, so no bounds
// are compared here, unlike in storeFps().
std::optional<std::string> storeSeed(ProgramOptions& options, std::string_view text) {
  auto seed = wholeNumber<std::uint32_t>(text);
  if (!seed) return "invalid --seed " + quoted(text) + ": expected a whole number from 0 to 4294967295";
  options.seed = *seed;
  return std::nullopt;
}

std::optional<std::string> storeFps(ProgramOptions& options, std::string_view text) {
  auto fps = wholeNumber<int>(text);
  if (!fps || *fps < 1 || *fps > kMaximumFps)
    return "invalid --fps " + quoted(text) + ": expected frames per second from 1 to " + std::to_string(kMaximumFps);
  options.fps = *fps;
  return std::nullopt;
}

std::optional<std::string> storeTestScene(ProgramOptions& options, std::string_view text) {
  if (text != "result") return "invalid --test-scene " + quoted(text) + ": the only test scene is 'result'";
  options.resultTestScene = true;
  return std::nullopt;
}

// `field` is generic because scriptPath and dataDirectory are optional strings and camera is a
// plain one. Refusing empty text keeps an empty camera free to mean that the option was not given.
// The text is copied, as the view points into the arguments.
std::optional<std::string> storeText(std::string_view option, std::string_view text, auto& field) {
  if (text.empty()) return "invalid " + std::string(option) + ": the value is empty";
  field = std::string(text);
  return std::nullopt;
}

// Built on the first call and kept from then on, so a pointer to an entry stays good. Names must
// be unique, because the lookup keeps the last match.
const std::vector<OptionWithValue>& optionsWithValue() {
  static const std::vector<OptionWithValue> table = {
      {"--script", [](ProgramOptions& o, std::string_view v) { return storeText("--script", v, o.scriptPath); }},
      {"--screen", storeScreen},
      {"--data-dir", [](ProgramOptions& o, std::string_view v) { return storeText("--data-dir", v, o.dataDirectory); }},
      {"--camera", [](ProgramOptions& o, std::string_view v) { return storeText("--camera", v, o.camera); }},
      {"--clock", storeClock},
      {"--tz", storeZone},
      {"--seed", storeSeed},
      {"--fps", storeFps},
      {"--test-scene", storeTestScene},
  };
  return table;
}

CommandLine refuse(std::string error) {
  CommandLine result;
  result.action = CommandLine::Action::Refuse;
  result.error = std::move(error);
  return result;
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string> arguments) {
  CommandLine result;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // A lone "-" counts as a picture here; in "--script -" it does not reach this test, because
    // the option takes it as its value below.
    if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
      result.options.pictures.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // Answers at once, so what follows is not read: "--help --fps 0" shows the help, while "--fps
    // 0 --help" is refused for the frame rate.
    if (argument == "--help") return CommandLine{CommandLine::Action::ShowHelp, {}, {}};
    if (argument == "--version") return CommandLine{CommandLine::Action::ShowVersion, {}, {}};
    if (argument == "--headless") {
      result.options.headless = true;
      continue;
    }
    if (argument == "--fullscreen") {
      result.options.fullscreen = true;
      continue;
    }
    if (argument == "--developer-keys") {
      result.options.developerKeys = true;
      continue;
    }
    if (argument == "--verbose") {
      result.options.verbose = true;
      continue;
    }
    // Without '=' find() gives npos, and substr() then takes the whole argument as the name. The
    // flags above match only as whole words, so "--verbose=1" gets here and is refused as
    // unrecognized.
    auto equals = argument.find('=');
    std::string_view name = argument.substr(0, equals);
    const OptionWithValue* option = nullptr;
    for (const auto& candidate : optionsWithValue())
      if (candidate.name == name) option = &candidate;
    if (!option) return refuse("unrecognized option " + quoted(name));
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is the value whatever it looks like, so "--tz -05:30" works and
      // "--script --verbose" names a script called --verbose. Moving i on keeps the loop from
      // reading it again.
      value = arguments[++i];
    } else {
      return refuse("option " + quoted(name) + " requires an argument");
    }
    if (auto error = option->store(result.options, value)) return refuse(*error);
  }
  return result;
}

std::string usageLine(std::string_view program) {
  return "Usage: " + std::string(program) +
         " [--headless] [--script FILE|-] [--screen WxH] [--fullscreen] [--data-dir DIR]\n"
         "       [--camera SOURCE] [--clock ISO-8601] [--tz +HH:MM] [--seed N] [--fps N] [--verbose] "
         "[--developer-keys]\n"
         "       [--test-scene result]\n"
         "       [--help] [--version]\n"
         "       [PICTURE...]\n";
}

// The defaults are written out by hand: 1080x1920 and 60 repeat the initializers in
// ProgramOptions, and exit status 2 repeats kUsageExitCode, so a change to one needs the other.
std::string helpText(std::string_view program) {
  return usageLine(program) +
         "A selfie camera. With a display it opens a window; without one, or with\n"
         "--headless, it runs a driver script against the app instead.\n"
         "\n"
         "  --headless          run the scripted driver even when a display is present\n"
         "  --script FILE       the driver script to run; '-' reads standard input\n"
         "                      (without one, a demo takes a screenshot and prints its path)\n"
         "  --screen WxH        window size (default 540x960), or the screen size in\n"
         "                      pixels when headless (default 1080x1920)\n"
         "  --fullscreen        fill the whole display with the window\n"
         "  --data-dir DIR      the app's data folder (default $XDG_DATA_HOME/vistora)\n"
         "  --camera SOURCE     synthetic, synthetic:back,front,\n"
         "                      synthetic:back@1920x1080r90,front@640x480r270,\n"
         "                      image:PATH, v4l2 (webcams; with a display only) or none\n"
         "                      (default: the webcam with a display, when there is one,\n"
         "                      else synthetic)\n"
         "  --clock ISO-8601    start the wall clock at this time and keep it still\n"
         "  --tz +HH:MM         use this fixed offset from UTC as the local time zone\n"
         "  --seed N            seed of the random numbers (default 0 headless, a fresh\n"
         "                      one each start with a window)\n"
         "  --fps N             frames per second: the driver's fixed step, the window's\n"
         "                      most (default 60)\n"
         "  --verbose           also print the app's info lines, not only warnings and errors\n"
         "  --developer-keys    on the desktop: S saves a screenshot, J and K cycle the languages\n"
         "  --test-scene result run the result screen's test scene headless, not the app\n"
         "  --help              display this help and exit\n"
         "  --version           output version information and exit\n"
         "\n"
         "A PICTURE (PNG or JPEG) opens in the crop square, as if picked in the app.\n"
         "\n"
         "  " +
         std::string(program) +
         " grade --look LOOK PICTURE|FOLDER...   grade pictures with a look\n"
         "  " +
         std::string(program) +
         " looks [--export LOOK|all DIR]         list the looks or write them as .cube\n"
         "(each with --help for its options)\n"
         "\n"
         "Exit status is 0 on success, 1 when a script fails, no window opens or the\n"
         "assets are missing, 2 for a bad command line.\n";
}

// VISTORA_VERSION has to be a macro holding a string literal, since it is joined to its neighbours
// at compile time.
std::string versionText() { return "vistora " VISTORA_VERSION "\n"; }

}  // namespace hosts
