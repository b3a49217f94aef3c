#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/date_time.h"

namespace hosts {

// Everything the `vistora` command line can say.
struct ProgramOptions {
  bool headless = false;
  std::optional<std::string> scriptPath;  // "-" reads the script from standard input
  int screenWidth = 1080;
  int screenHeight = 1920;
  bool screenGiven = false;  // without --screen the desktop host opens a phone-sized window
  bool fullscreen = false;
  bool developerKeys = false;                // the desktop's J and K cycle the languages (headless always)
  bool verbose = false;                      // info lines on stderr, not only warnings and errors
  std::optional<std::string> dataDirectory;  // resolved later when not given
  std::string camera;  // empty: the host's own choice (the webcam on a desktop, else the synthetic camera)
  std::optional<engine::DateTime> clock;  // a UTC instant, or a local reading without a zone
  std::optional<int> utcOffsetMinutes;
  std::optional<std::uint32_t> seed;  // none: 0 headless, so runs repeat; a fresh one each window
  int fps = 60;
  std::vector<std::string> pictures;
  bool resultTestScene = false;  // headless: the result screen's own scene instead of the app's
};

// What the command line asks for: a run, or one of the informational answers.
struct CommandLine {
  enum class Action { Run, ShowHelp, ShowVersion, Refuse };
  Action action = Action::Run;
  ProgramOptions options;
  std::string error;  // for Refuse: one line, without the program name
};

// Reads the arguments after the program name, GNU style: "--screen 720x1280" or
// "--screen=720x1280", "--" ends the options.
CommandLine parseCommandLine(std::span<const std::string> arguments);

// The texts the program prints; `program` is the name it was started under.
std::string usageLine(std::string_view program);
std::string helpText(std::string_view program);
std::string versionText();

// Exit status for a command line the program refuses.
inline constexpr int kUsageExitCode = 2;

}  // namespace hosts
