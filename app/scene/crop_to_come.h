#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

// The crop screen's root "Crop" (switched off) until the crop screen is
// built: it says that framing a picked picture is still to come, and its
// back button or the back key returns to `home`.
engine::SceneObject& buildCropToCome(engine::Engine& engine, engine::SceneObject& home);
