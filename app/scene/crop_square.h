#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

// A stand-in for the crop screen until it is built: its root "HolderCrop"
// (off), the crop square "CropKvadrat" with a collider, and over it the grid
// "Grid" (kontrolaGrida, four line sprites) that a press on the square
// flashes, and the place of its zoom buttons "dugmici_zoom" (ZoomButtonPos).
// Returns the root.
engine::SceneObject& buildCropSquare(engine::Engine& engine);
