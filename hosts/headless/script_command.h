#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/devices/input_state.h"
#include "engine/platform/date_time.h"
#include "engine/scene/message.h"

namespace hosts {

// The commands of a driver script, checked when the script is read. Screen
// positions are pixels with the origin at the bottom left.
namespace command {

struct RunFrames {
  int count;
};
struct Wait {
  double seconds;
};
struct Pointer {
  enum class Action { Press, Move, Release } action;
  engine::Vec2 position;
};
struct Tap {
  engine::Vec2 position;
};
struct TapObject {
  std::string name;
  bool ifActive = false;  // nothing happens when no such object can be tapped
};
struct Drag {
  engine::Vec2 from, to;
  int frames;
};
struct Touch {
  int id;
  engine::TouchPhase phase;
  engine::Vec2 position;
};
// `key NAME` holds the key for one frame.
struct Key {
  std::string name;
  int frames;
};
struct Native {
  std::string method;
  std::string argument;  // empty when none was given
};
struct Message {
  std::string object;
  std::string method;
  engine::MessageArg argument;  // an unquoted whole number goes as an int
};
struct SetNativePolicy {
  std::string function;
  std::vector<std::string> kindAndWords;
};
struct Pause {
  bool paused;
};
struct SetClock {
  engine::DateTime time;
};
struct AdvanceClock {
  double seconds;
};
struct Screenshot {
  std::string path;
};
struct Dump {
  std::string path;
};  // "-" writes to standard output
struct ExpectNative {
  std::string function;
  std::vector<std::string> arguments;  // as text, numbers in decimal
};

}  // namespace command

using ScriptAction = std::variant<command::RunFrames, command::Wait, command::Pointer, command::Tap, command::TapObject,
                                  command::Drag, command::Touch, command::Key, command::Native, command::Message,
                                  command::SetNativePolicy, command::Pause, command::SetClock, command::AdvanceClock,
                                  command::Screenshot, command::Dump, command::ExpectNative>;

struct ScriptCommand {
  int line;  // from 1
  ScriptAction action;
};

}  // namespace hosts
