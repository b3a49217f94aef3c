#pragma once

namespace engine {
class Camera;
class Engine;
class SceneObject;
}  // namespace engine
class kontrolaCropEkran;

// The crop screen's root "HolderCrop" (off) with its controller
// kontrolaCropEkran: the square "CropKvadrat" where fingers frame the picture,
// with the grid "Grid" over it, the Crop and Back buttons, the zoom buttons
// under "dugmici_zoom" and the title. The picture itself is the effects
// camera's preview quad, shared with the camera and picture-effects screens;
// the caller sets the controller's references to them.
kontrolaCropEkran& buildCropScreen(engine::Engine& engine);
