#include "hosts/headless/headless_host.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "hosts/common/host_folders.h"
#include "hosts/headless/app_native_policies.h"
#include "hosts/headless/headless_session.h"
#include "hosts/headless/script_parser.h"
#include "hosts/headless/script_tokenizer.h"

namespace hosts {
namespace {

constexpr const char* kDemoScreenshotName = "headless-demo.png";

std::optional<std::string> readScript(const std::string& path, std::istream& in) {
  if (path == "-") return std::string(std::istreambuf_iterator<char>(in), {});
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Enough frames for the scene to settle, then the picture.
std::string demoScript(const std::string& screenshotPath) {
  return "frames 3\nscreenshot " + quoteScriptToken(screenshotPath) + "\n";
}

bool setsTheClock(const std::vector<ScriptCommand>& commands) {
  for (const auto& command : commands)
    if (std::holds_alternative<command::SetClock>(command.action) ||
        std::holds_alternative<command::AdvanceClock>(command.action))
      return true;
  return false;
}

int refuseOption(std::ostream& err, const std::string& reason) {
  err << "vistora: " << reason << "\n";
  return kUsageExitCode;
}

}  // namespace

int runHeadlessHost(const ProgramOptions& options, const SceneBuilder& buildScene, HeadlessStreams streams,
                    const engine::EnvironmentLookup& environment) {
  std::string dataDirectory = appDataFolder(options, environment);
  std::string demoScreenshot = dataDirectory + "/" + kDemoScreenshotName;

  std::optional<std::string> scriptText =
      options.scriptPath ? readScript(*options.scriptPath, streams.in) : demoScript(demoScreenshot);
  if (!scriptText) return refuseOption(streams.err, "cannot read the script " + *options.scriptPath);
  NativePolicyTable policies;
  AppNativePolicies appPolicies(policies);
  ParsedScript script = parseScript(*scriptText, policies);
  if (!script.errors.empty()) {
    for (const auto& error : script.errors) streams.err << error << "\n";
    return 1;
  }
  std::string error;
  auto session = HeadlessSession::create(
      {options, dataDirectory, setsTheClock(script.commands), policies, streams.out}, error);
  if (!session) return refuseOption(streams.err, error);
  appPolicies.attach(session->engine());
  if (!options.pictures.empty())
    streams.err << "vistora: the headless host opens no pictures yet; ignoring " << options.pictures.size() << "\n";
  buildScene(session->engine());
  if (auto failure = session->driver().run(script.commands)) {
    streams.err << *failure << "\n";
    return 1;
  }
  if (!options.scriptPath) streams.out << demoScreenshot << "\n";
  return 0;
}

}  // namespace hosts
