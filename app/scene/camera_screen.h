#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class kontrolaKamere;

// The live camera screen: the effects camera with the preview quad, the
// screen's root "HolderKamera" with its controller and buttons, and the look
// catalogue with its next and previous buttons and caption.
kontrolaKamere& buildCameraScreen(engine::Engine& engine);
