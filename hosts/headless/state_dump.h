#pragma once
#include <cstddef>
#include <string>

namespace engine {
class Engine;
}

namespace hosts {

struct StateDumpOptions {
  std::size_t logLines = 100;
};

// The app's state as JSON, one member a line so that dumps diff well:
//   time, frame, paused, screen [w, h], clock {utc, local}
//   sections     each dump section the app registered, by its name
//   components   class name -> {object, fields...}; an array of those when a
//                class has several live instances
//   objects      full path -> activeSelf, activeInScene, layer, position,
//                rotation (Euler degrees), scale, components, and the text
//                of its text mesh if it has one; a path
//                that repeats gets " #2", " #3"... in tree order
//   cameras      object path -> viewport, orthographic size, post effect...
//   preferences, nativeCalls (in order, as [function, args...]), sounds,
//   textureBytes, log (the newest lines)
// Native calls and sounds are read from the headless backends, and are null
// for an engine built with others.
std::string stateDumpJson(engine::Engine& engine, const StateDumpOptions& options);

}  // namespace hosts
