/*
 * Acts out a scripted native side: a call is recorded, then either throws or posts its prepared
 * answers to the queue, which must outlive this object.
 */
#include "engine/devices/recording_native_side.h"

namespace engine {

RecordingNativeSide::RecordingNativeSide(NativeMessageQueue& answers) : answers_(answers) {}

void RecordingNativeSide::call(const std::string& function, const NativeArgs& args) {
  calls_.push_back({function, args});
  // Failures are looked up first, so a function given both a failure and answers throws and posts
  // nothing.
  if (auto failure = failures_.find(function); failure != failures_.end())
    throw NativeCallError(function + " failed: " + failure->second);
  if (auto answers = scriptedAnswers_.find(function); answers != scriptedAnswers_.end())
    for (const auto& message : answers->second) answers_.post(message);
}

void RecordingNativeSide::failCalls(const std::string& function, std::string reason) {
  failures_[function] = std::move(reason);
}

void RecordingNativeSide::answerCalls(const std::string& function, std::vector<NativeMessage> messages) {
  scriptedAnswers_[function] = std::move(messages);
}

}  // namespace engine
