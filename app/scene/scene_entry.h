#pragma once

namespace engine {
class Engine;
}

// Builds the app's one scene into a new engine. Every host calls it once,
// after the engine exists and before the first frame; the program links the
// library that defines it.
void buildScene(engine::Engine& engine);
