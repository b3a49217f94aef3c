#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/devices/native_message_queue.h"
#include "engine/devices/native_side.h"

namespace engine {

struct NativeCall {
  std::string function;
  NativeArgs args;
  bool operator==(const NativeCall&) const = default;
};

// A native side for tests and the headless host: keeps every call in order,
// fails the functions it is told to, and answers calls with scripted messages.
class RecordingNativeSide : public NativeSide {
 public:
  explicit RecordingNativeSide(NativeMessageQueue& answers);

  // Recorded first, so a call that throws still counts as made.
  void call(const std::string& function, const NativeArgs& args) override;

  // From now on, calls to `function` throw NativeCallError with this reason.
  void failCalls(const std::string& function, std::string reason);
  // From now on, each call to `function` posts these messages, in order
  // (replacing earlier ones; an empty list answers nothing).
  void answerCalls(const std::string& function, std::vector<NativeMessage> messages);

  const std::vector<NativeCall>& calls() const { return calls_; }

 private:
  NativeMessageQueue& answers_;
  std::vector<NativeCall> calls_;
  std::map<std::string, std::string> failures_;
  std::map<std::string, std::vector<NativeMessage>> scriptedAnswers_;
};

}  // namespace engine
