#pragma once
#include <string>
#include <vector>

#include "engine/devices/native_message_queue.h"
#include "engine/devices/recording_native_side.h"
#include "hosts/headless/native_policy_table.h"

namespace hosts {

// The headless host's native side: keeps every call in order and answers as
// the script's policies say, through the engine's queue, so that answers
// arrive on the next frame as a phone plugin's do.
class ScriptedNativeSide final : public engine::NativeSide {
 public:
  ScriptedNativeSide(const NativePolicyTable& policies, engine::NativeMessageQueue& answers)
      : policies_(policies), answers_(answers) {}

  // Recorded first, so a call that fails still counts as made.
  void call(const std::string& function, const engine::NativeArgs& args) override;

  const std::vector<engine::NativeCall>& calls() const { return calls_; }

 private:
  const NativePolicyTable& policies_;
  engine::NativeMessageQueue& answers_;
  std::vector<engine::NativeCall> calls_;
};

}  // namespace hosts
