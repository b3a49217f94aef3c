#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animated_property.h"
#include "engine/animation/animation_curve.h"
#include "engine/animation/wrap_mode.h"
#include "engine/scene/message.h"

namespace engine {

// One curve of a clip and what it drives: `path` names a descendant of the
// animated object ("Shadow/Label"), empty for the object itself.
struct ClipCurve {
  std::string path;
  AnimatedProperty property;
  AnimationCurve curve;
};

// At `time` into the clip, the message `method` (with its argument) goes to
// the animated object, as any message by name does.
struct ClipEvent {
  float time = 0;
  std::string method;
  MessageArg argument;
};

// A named, immutable movement: curves over the properties of an object and
// its children, events, a length and what happens at its end. Clips are
// shared between the objects that play them.
struct AnimationClip {
  std::string name;
  float length = 0;
  WrapMode wrap = WrapMode::Once;
  std::vector<ClipCurve> curves;
  std::vector<ClipEvent> events;  // in time order
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
