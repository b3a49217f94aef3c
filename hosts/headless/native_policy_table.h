#pragma once
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/devices/native_message_queue.h"
#include "engine/devices/recording_native_side.h"

namespace hosts {

// How the scripted native side answers one call: it may post messages, or
// throw engine::NativeCallError to fail the call.
using NativePolicy = std::function<void(const engine::NativeCall& call, engine::NativeMessageQueue& answers)>;

// What a script's `native-policy FUNCTION KIND WORD...` lines set up: per
// function, the policy the scripted native side applies to its calls. Kinds
// are looked up by name, so the app's own (a permission granted, a picture
// picked) are added beside the generic ones:
//   fail                      the call throws
//   answer OBJECT METHOD ARG  the call posts METHOD(ARG) to OBJECT
class NativePolicyTable {
 public:
  // Makes a policy from the words after the kind's name, already counted.
  using PolicyMaker = std::function<NativePolicy(const std::vector<std::string>& words)>;

  NativePolicyTable();

  // A kind taking exactly one word per parameter name; replaces a kind of the same name.
  void addKind(std::string name, std::vector<std::string> parameterNames, PolicyMaker make);

  // Why KIND WORD... is no policy, or nothing when it is one; used when a
  // script is read, so a bad line fails before anything runs.
  std::optional<std::string> check(std::span<const std::string> kindAndWords) const;
  // Sets the policy for `function`, replacing the one before; false (and
  // nothing changes) when check() refuses the words.
  bool set(const std::string& function, std::span<const std::string> kindAndWords);

  // The policy for calls to `function`, or null when calls just succeed.
  const NativePolicy* policyFor(const std::string& function) const;

 private:
  struct Kind {
    std::vector<std::string> parameterNames;
    PolicyMaker make;
  };
  std::string knownKinds() const;

  std::map<std::string, Kind, std::less<>> kinds_;
  std::map<std::string, NativePolicy, std::less<>> policies_;
};

}  // namespace hosts
