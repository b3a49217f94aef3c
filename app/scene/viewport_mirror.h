#pragma once
#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"

// Keeps its camera's viewport equal to another camera's, for overlays that
// must cover exactly what that camera shows.
class ViewportMirror : public engine::Component {
 public:
  ENGINE_COMPONENT(ViewportMirror)
  explicit ViewportMirror(const engine::Camera* source) : source_(source) {}

 protected:
  void lateUpdate() override {
    auto* own = object().getComponent<engine::Camera>();
    if (own && source_) {
      own->viewport = source_->viewport;
      own->orthographicSize = source_->orthographicSize;
    }
  }

 private:
  const engine::Camera* source_;
};
