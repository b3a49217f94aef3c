#pragma once

namespace engine {
class Engine;
}

// What a host may leave out of the scene, by what its platform offers.
struct SceneOptions {
  bool callerIdSettings = true;  // the settings button of the caller-ID service
  bool developerKeys = true;     // the S key's screenshot; J and K cycle the interface languages
};

// Builds the app's one scene into a new engine. Every host calls it once,
// after the engine exists and before the first frame; the program links the
// library that defines it.
void buildScene(engine::Engine& engine, const SceneOptions& options = {});

// The result screen's own scene (it is no part of the app's): a backdrop to
// photograph, the top interface with its button that opens the result
// screen, and the result screen "ZadnjiEkran" itself, shut until opened.
void buildResultTestScene(engine::Engine& engine);
