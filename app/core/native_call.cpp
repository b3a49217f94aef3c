#include "app/core/native_call.h"

#include "engine/devices/native_side.h"

using namespace engine;

void callNative(NativeSide& native, const std::string& function, const NativeArgs& args) {
  try {
    native.call(function, args);
  } catch (const std::exception& failure) {
    // Whatever the host's plugin throws reaches the app as a native failure.
    throw NativeCallError("native " + function + describeNativeArgs(args) + " failed: " + failure.what());
  }
}
