#include "app/core/native_call.h"

#include "engine/devices/native_side.h"

using namespace engine;

void callNative(NativeSide& native, std::string_view function, const NativeArgs& args) {
  try {
    native.call(std::string(function), args);
  } catch (const std::exception& failure) {
    // Whatever the host's plugin throws reaches the app as a native failure.
    throw NativeCallError("native " + std::string(function) + describeNativeArgs(args) + " failed: " + failure.what());
  }
}
