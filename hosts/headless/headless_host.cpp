/*
 * Runs one whole headless session, from reading the script to the exit status. The script is read
 * and parsed before an engine exists, so a bad line stops the run early and the parsed commands
 * can decide which clock the engine gets. Then the session is created, the picker policies are
 * attached to its engine, the scene is built, a picture from the command line is posted, and the
 * driver runs the commands. Without a script, a short demo script takes the same path.
 */
#include "hosts/headless/headless_host.h"

#include <filesystem>
#include <iostream>

#include "app/protocol/protocol.h"
#include "engine/devices/native_message_queue.h"
#include "engine/platform/file_limits.h"
#include "engine/platform/regular_file.h"
#include "engine/runtime/engine.h"
#include "hosts/common/host_folders.h"
#include "hosts/headless/app_native_policies.h"
#include "hosts/headless/headless_session.h"
#include "hosts/headless/script_parser.h"
#include "hosts/headless/script_tokenizer.h"

namespace hosts {
namespace {

constexpr const char* kDemoScreenshotName = "headless-demo.png";

engine::RegularFileRead readScript(const std::string& path, std::istream& in) {
  if (path != "-") return engine::readRegularFile(path, engine::kScriptFileLimit);
  std::string text;
  char buffer[65536];
  // The last short read fails but still leaves bytes, which gcount() reports. An input of 70000
  // bytes comes as 65536, then 4464, then 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Checked after each chunk, so endless input is given up at most one buffer past the limit.
    if (text.size() > engine::kScriptFileLimit)
      return {std::nullopt, "larger than " + std::to_string(engine::kScriptFileLimit) + " bytes"};
  }
  return {std::move(text), {}};
}

// Enough frames for the scene to settle, then the picture.
std::string demoScript(const std::string& screenshotPath) {
  // Quoting keeps a path with spaces one word when the parser reads it back.
  return "frames 3\nscreenshot " + quoteScriptToken(screenshotPath) + "\n";
}

// Looks at the whole script up front, because the clock is chosen when the engine is created and
// can't be swapped once a command asks for it.
bool setsTheClock(const std::vector<ScriptCommand>& commands) {
  for (const auto& command : commands)
    if (std::holds_alternative<command::SetClock>(command.action) ||
        std::holds_alternative<command::AdvanceClock>(command.action))
      return true;
  return false;
}

// `vistora PICTURE`: the picture comes in as if another app had sent it, so
// the run opens on the crop square (the desktop's native side does the same).
// The app checks the file itself.
void sendPictureIn(engine::Engine& engine, const std::vector<std::string>& pictures) {
  if (pictures.empty()) return;
  if (pictures.size() > 1) engine.log().warning("headless: one picture at a time; the first is opened");
  std::error_code error;
  // If the path can't be made absolute, it is passed on as it was given.
  const std::filesystem::path full = std::filesystem::absolute(pictures.front(), error);
  engine.nativeMessages().post({protocol::object::kHub, protocol::callback::IzIntentaNekeDrugeAplikacije,
                                error ? pictures.front() : full.lexically_normal().string()});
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

  engine::RegularFileRead script = options.scriptPath ? readScript(*options.scriptPath, streams.in)
                                                      : engine::RegularFileRead{demoScript(demoScreenshot), {}};
  // The demo script always has bytes, so scriptPath is set whenever this branch is taken.
  if (!script.bytes)
    return refuseOption(streams.err, "cannot read the script " + *options.scriptPath + ": " + script.problem);
  NativePolicyTable policies;
  // Has to come before parseScript(), which is given the table and needs the app's kinds in it.
  // The table is declared before the session, which keeps a reference to it, and so outlives it.
  AppNativePolicies appPolicies(policies);
  ParsedScript parsed = parseScript(*script.bytes, policies);
  if (!parsed.errors.empty()) {
    for (const auto& error : parsed.errors) streams.err << error << "\n";
    return 1;
  }
  std::string error;
  auto session =
      HeadlessSession::create({options, dataDirectory, setsTheClock(parsed.commands), policies, streams.out}, error);
  if (!session) return refuseOption(streams.err, error);
  // From here on "pick" and "cancel" can pause the engine, including for calls made while the
  // scene is built.
  appPolicies.attach(session->engine());
  buildScene(session->engine());
  sendPictureIn(session->engine(), options.pictures);
  if (auto failure = session->driver().run(parsed.commands)) {
    streams.err << *failure << "\n";
    return 1;
  }
  if (!options.scriptPath) streams.out << demoScreenshot << "\n";
  return 0;
}

}  // namespace hosts
