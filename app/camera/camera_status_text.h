#pragma once
#include "engine/scene/component.h"

namespace engine {
class TextMesh;
}
class kontrolaKamere;

// Says, in the interface language, what is wrong while the camera is in trouble (a webcam
// unplugged or not responding), so the user is not left looking at a frozen
// picture; blank while the camera works.
class CameraStatusText : public engine::Component {
 public:
  ENGINE_COMPONENT(CameraStatusText)

  const kontrolaKamere* kamera = nullptr;
  engine::TextMesh* text = nullptr;

  void update() override;
};
