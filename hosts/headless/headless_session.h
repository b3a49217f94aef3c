#pragma once
#include <iosfwd>
#include <memory>
#include <string>

#include "hosts/common/program_options.h"
#include "hosts/headless/native_policy_table.h"
#include "hosts/headless/script_driver.h"
#include "hosts/headless/scripted_native_side.h"

namespace engine {
class Engine;
class ManualClock;
}  // namespace engine

namespace hosts {

// An engine on the headless backends (the --camera pictures, null audio, the
// scripted native side, a manual or the system clock) and a driver for it.
class HeadlessSession {
 public:
  struct Setup {
    const ProgramOptions& options;
    std::string dataDirectory;
    bool manualClock;  // a clock the script can set; it starts at --clock, else now
    NativePolicyTable& policies;
    std::ostream& out;  // for `dump -`
    std::string hubObject = DriverSettings().hubObject;
  };

  // Nothing, and the reason in `error`, for a --camera the headless host cannot run.
  static std::unique_ptr<HeadlessSession> create(const Setup& setup, std::string& error);
  ~HeadlessSession();

  engine::Engine& engine() { return *engine_; }
  ScriptedNativeSide& native() { return *native_; }
  ScriptDriver& driver() { return *driver_; }

 private:
  HeadlessSession() = default;

  engine::ManualClock* manualClock_ = nullptr;
  ScriptedNativeSide* native_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<ScriptDriver> driver_;
};

}  // namespace hosts
