#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

class Component;
class SceneObject;

// A clip's curves tied to the objects and renderers they drive under one
// animated object. Curves of the same object and group (position, rotation,
// scale, colour) are written together, so an axis the clip leaves alone
// keeps its value. A curve whose object or renderer is missing is left out
// with one log line when the binding is made; the rest still plays.
class ClipBinding {
 public:
  ClipBinding() = default;
  // reportMissing: log the curves that find nothing to drive.
  ClipBinding(const AnimationClip& clip, SceneObject& root, bool reportMissing);

  // Writes the clip's pose at `time` (seconds into the clip).
  void apply(float time) const;

 private:
  struct Target {
    SceneObject* object = nullptr;
    Component* renderer = nullptr;  // whose colour a colour group drives
    PropertyGroup group = PropertyGroup::Position;
    std::array<const AnimationCurve*, 4> channels{};  // by channel; nullptr: left alone
  };
  std::vector<Target> targets_;
};

}  // namespace engine
