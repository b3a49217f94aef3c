#pragma once
#include <optional>
#include <vector>

#include "app/scene/capture_buttons.h"
#include "app/scene/look_controls.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

// Fits the camera screen to the screen's shape once, when it starts, after
// the capture controls and the strip have taken their places: the back and
// settings buttons in the band over the preview window (beside its top
// corners when the band is too low for them), the strip right under the
// window, then the row of tools and the shutter's row. The capture controls
// keep their own positions in their node; the node is stretched to the room
// there is and its buttons are scaled back to round. Sizes are in 48 dp,
// 1/11 of a phone's short side; a landscape window shows the portrait layout
// in a centred column of 3:4, the rest dark.
class CameraScreenLayout : public engine::Component {
 public:
  ENGINE_COMPONENT(CameraScreenLayout)

  engine::Camera* effects = nullptr;  // its viewport is the preview window
  // The preview window in screen fractions, for a screen whose effects camera
  // shows less than its square at times (the picture-effects screen).
  std::optional<engine::Rect> window;
  engine::SceneObject* back = nullptr;
  engine::SceneObject* settingsPlace = nullptr;  // the settings button's node
  engine::SceneObject* settings = nullptr;
  engine::SceneObject* controls = nullptr;  // the capture controls' node
  engine::SceneObject* capture = nullptr;
  engine::SceneObject* toolRowMarker = nullptr;   // a button of the tools' row
  std::vector<engine::SceneObject*> sideButtons;  // the other capture controls
  engine::SceneObject* previous = nullptr;
  engine::SceneObject* next = nullptr;
  engine::SceneObject* strip = nullptr;
  engine::SceneObject* caption = nullptr;

  // The screen's top and its look controls, as their builders made them.
  void placeTop(const capture_buttons::CaptureScreenTop& top);
  void placeLooks(const LookControls& looks);

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void start() override;
};
