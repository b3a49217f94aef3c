#pragma once
#include <stdexcept>
#include <string>

#include "engine/devices/native_args.h"

namespace engine {

// What a native call throws when the host's plugin fails; it reaches the app.
class NativeCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The host's plugin, called by function name. Answers do not come back from
// call(): the host posts them to a NativeMessageQueue.
class NativeSide {
 public:
  virtual ~NativeSide() = default;
  virtual void call(const std::string& function, const NativeArgs& args) = 0;
};

}  // namespace engine
