#pragma once
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/protocol/protocol.h"
#include "hosts/headless/native_policy_table.h"
#include "hosts/headless/script_command.h"
#include "hosts/headless/scripted_native_side.h"
#include "hosts/headless/state_dump.h"

namespace engine {
class Engine;
class ManualClock;
}  // namespace engine

namespace hosts {

struct DriverSettings {
  int fps = 60;                                    // frames advance app time by 1/fps
  std::string hubObject = protocol::object::kHub;  // where `native` messages go
  StateDumpOptions dump;
};

// Runs script commands against an engine. Input commands queue their events
// for the next frame; tap, drag, key and hold-key run their own frames (a
// tap is press, one frame, release, one frame). `native` posts to the hub
// object for the next frame and `message` calls the object at once.
class ScriptDriver {
 public:
  // `clock` is the engine's clock when it is a manual one; clock commands
  // fail without it.
  ScriptDriver(engine::Engine& engine, ScriptedNativeSide& native, NativePolicyTable& policies,
               engine::ManualClock* clock, std::ostream& out, DriverSettings settings);

  // Runs the commands in order up to the first that fails; returns its
  // "script:LINE: reason", or nothing when all ran or the app quit (the
  // commands after the quit are not run, and a line in the log says so).
  std::optional<std::string> run(const std::vector<ScriptCommand>& commands);

 private:
  void step();
  // One per command; each throws ScriptFailure when it cannot be done.
  void perform(const command::RunFrames& c);
  void perform(const command::Wait& c);
  void perform(const command::Pointer& c);
  void perform(const command::Tap& c);
  void perform(const command::TapObject& c);
  void perform(const command::Drag& c);
  void perform(const command::Touch& c);
  void perform(const command::Key& c);
  void perform(const command::Native& c);
  void perform(const command::Message& c);
  void perform(const command::SetNativePolicy& c);
  void perform(const command::Pause& c);
  void perform(const command::SetClock& c);
  void perform(const command::AdvanceClock& c);
  void perform(const command::Screenshot& c);
  void perform(const command::Dump& c);
  void perform(const command::ExpectNative& c);

  void runFrames(long long count);
  void tapAt(engine::Vec2 point);
  void writeFile(const std::string& path, std::string_view bytes, const char* what);
  engine::ManualClock& manualClock();

  engine::Engine& engine_;
  ScriptedNativeSide& native_;
  NativePolicyTable& policies_;
  engine::ManualClock* clock_;
  std::ostream& out_;
  DriverSettings settings_;
  std::size_t checkedNativeCalls_ = 0;  // calls before this index are behind the last expect-native
};

}  // namespace hosts
