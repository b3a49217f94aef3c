#pragma once
#include <string_view>

#include "engine/devices/native_args.h"

namespace engine {
class NativeSide;
}

// One call of the native side, the way every caller in the app makes it: by
// function name with one argument shape. A failure is raised to the caller as
// engine::NativeCallError naming the function and its arguments, so that the
// one log line written where the handler ends says which call failed.
void callNative(engine::NativeSide& native, std::string_view function, const engine::NativeArgs& args);
