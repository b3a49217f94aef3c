#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// An answer from the native side: call `method` with `argument` on the scene
// object named `object`.
struct NativeMessage {
  std::string object;
  std::string method;
  std::string argument;
  bool operator==(const NativeMessage&) const = default;
};

// Hosts post from any thread; the engine drains on the main loop once a frame.
class NativeMessageQueue {
 public:
  void post(NativeMessage message);
  // The messages posted so far, oldest first; later posts wait for the next drain.
  std::vector<NativeMessage> drain();

 private:
  std::mutex mutex_;
  std::vector<NativeMessage> pending_;
};

}  // namespace engine
