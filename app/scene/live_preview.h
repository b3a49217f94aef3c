#pragma once
#include <memory>

#include "engine/graphics/material.h"
#include "engine/scene/component.h"

namespace engine {
class CameraFeed;
}

// Shows the last front-facing camera in the preview quad it sits on, fitted
// to the height of the camera that draws it and mirrored like a mirror.
class LivePreview : public engine::Component {
 public:
  ENGINE_COMPONENT(LivePreview)
  LivePreview(engine::MaterialPtr material, float viewHalfHeight)
      : material_(std::move(material)), viewHalfHeight_(viewHalfHeight) {}

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  engine::MaterialPtr material_;
  float viewHalfHeight_;
  std::shared_ptr<engine::CameraFeed> feed_;
  bool frontFacing_ = false;
  bool fitted_ = false;
};
