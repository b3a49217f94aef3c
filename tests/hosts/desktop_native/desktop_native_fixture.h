#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/png_codec.h"
#include "engine/devices/native_message_queue.h"
#include "hosts/desktop/native/desktop_native_side.h"
#include "tests/hosts/temporary_folder.h"

namespace engine {
// Readable in failures.
inline void PrintTo(const NativeMessage& message, std::ostream* out) {
  *out << message.object << "." << message.method << "(\"" << message.argument << "\")";
}
}  // namespace engine

namespace desktop_native_testing {

// A small PNG of one colour at `path` (folders made); returns the path.
inline std::string writePicture(const std::string& path, std::uint8_t shade) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  engine::Image picture(4, 3);
  for (std::size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = (i % 4 == 3) ? 255 : shade;
  std::vector<std::uint8_t> png = engine::encodePng(picture);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  return path;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Stands for the desktop's programs: records every command and answers as
// told (status 0 and no output unless `reply` says otherwise).
class RecordingRunner final : public hosts::CommandRunner {
 public:
  struct Reply {
    int status = 0;
    std::string output;
  };
  std::vector<std::vector<std::string>> commands;
  std::set<std::string> programs = {"xdg-open", "notify-send"};
  std::function<Reply(const std::vector<std::string>&)> reply = [](const auto&) { return Reply{}; };

  int run(const std::vector<std::string>& argv, std::string* output) override {
    commands.push_back(argv);
    Reply answer = reply(argv);
    if (output) *output = answer.output;
    return answer.status;
  }
  bool hasProgram(const std::string& program) const override { return programs.count(program) > 0; }
  // The commands whose program is `program`.
  std::vector<std::vector<std::string>> of(const std::string& program) const {
    std::vector<std::vector<std::string>> found;
    for (const auto& command : commands)
      if (command.front() == program) found.push_back(command);
    return found;
  }
};

// A native side on recorders: the data folder and the home folder are fresh
// temporary ones, `xdg-user-dir PICTURES` answers home/Pictures, work runs at
// once on the caller's thread and there is no portal unless a test sets one.
class DesktopNativeTest : public ::testing::Test {
 protected:
  DesktopNativeTest() {
    environment_["HOME"] = home_.path();
    environment_["LANG"] = "fr_FR.UTF-8";
    runner_->reply = [this](const std::vector<std::string>& argv) {
      if (argv.front() == "xdg-user-dir") return RecordingRunner::Reply{0, picturesFolder() + "\n"};
      return RecordingRunner::Reply{};
    };
  }

  hosts::DesktopNativeSide& start() {
    hosts::DesktopNativeSetup setup;
    setup.dataDirectory = data_.path();
    setup.settingsFiles =
        settingsFiles_.empty() ? std::vector<std::string>{data_.path() + "/desktop-native.conf"} : settingsFiles_;
    setup.assetRoots = assetRoots_.empty() ? std::vector<std::string>{data_.path()} : assetRoots_;
    setup.pictures = pictures_;
    setup.environment = [this](const std::string& name) -> std::optional<std::string> {
      auto found = environment_.find(name);
      return found == environment_.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    setup.hasCamera = [this] { return hasCamera_; };
    hosts::DesktopNativeServices services;
    services.runner = programs_ ? programs_ : runner_;
    services.interactive = std::make_unique<hosts::InlineTaskQueue>();
    services.reminderCommands = std::make_unique<hosts::InlineTaskQueue>();
    services.portal = portal_;
    services.reminderTimers = false;
    services.eventTime = [] { return std::string("2024-05-06T08:00:00.0000000Z"); };
    native_ = std::make_unique<hosts::DesktopNativeSide>(std::move(setup), std::move(services), answers_, log_);
    startReports_ = answers_.drain();
    return *native_;
  }

  std::vector<engine::NativeMessage> answers() { return answers_.drain(); }
  hosts::DesktopNativeSide& native() { return *native_; }
  void call(const std::string& function, const engine::NativeArgs& args = engine::NoNativeArgs{}) {
    native_->call(function, args);
  }

  std::string picturesFolder() const { return home_.path() + "/Pictures"; }
  std::string photoFolder() const { return data_.path() + "/Vistora"; }
  void writeSettings(const std::string& text) { std::ofstream(data_.path() + "/desktop-native.conf") << text; }
  bool logged(const std::string& fragment) const { return log_.contains(fragment); }

  hosts::testing::TemporaryFolder data_, home_;
  std::map<std::string, std::string> environment_;
  std::vector<std::string> pictures_;
  std::vector<std::string> settingsFiles_, assetRoots_;  // empty: the data folder's
  bool hasCamera_ = true;
  hosts::PortalChooser portal_;
  std::shared_ptr<RecordingRunner> runner_ = std::make_shared<RecordingRunner>();
  std::shared_ptr<hosts::CommandRunner> programs_;  // set: the desktop's real programs instead of the recorder
  engine::NativeMessageQueue answers_;
  engine::Log log_{256, false};
  std::vector<engine::NativeMessage> startReports_;  // what it said on its own at start
  std::unique_ptr<hosts::DesktopNativeSide> native_;
};

}  // namespace desktop_native_testing
