/*
 * Opens a camera when enabled, sizes the quad once the feed reports real dimensions, and stops and
 * drops the feed when disabled. With no camera, or one that fails to open, feed_ stays empty and
 * update does nothing.
 */
#include "app/scene/live_preview.h"

#include "engine/devices/camera_feed.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

using namespace engine;

void LivePreview::onEnable() {
  auto devices = engine().cameras().devices();
  if (devices.empty()) {
    engine().log().info("preview: no camera");
    return;
  }
  // Device 0 is used when none faces front.
  std::size_t chosen = 0;
  for (std::size_t i = 0; i < devices.size(); ++i)
    if (devices[i].frontFacing) chosen = i;
  frontFacing_ = devices[chosen].frontFacing;
  Vec2 screen = engine().screenSize();
  try {
    feed_ = engine().openCamera(devices[chosen].name, int(screen.x), int(screen.y));
  } catch (const std::exception& e) {
    engine().log().warning(std::string("preview: ") + e.what());
    return;
  }
  feed_->play();
  material_->mainTexture = feed_->texture();
  fitted_ = false;
}

void LivePreview::onDisable() {
  if (feed_) feed_->stop();
  feed_.reset();
}

void LivePreview::update() {
  // A feed reports a placeholder size until its first frame.
  if (!feed_ || fitted_ || feed_->height() < 50) return;
  float unitsHigh = 2 * viewHalfHeight_;
  // Keeps the feed's proportions: 640 by 480 with a half-height of 5 gives 13.33 by 10. For a
  // front camera the width is negated, which mirrors the picture, and the rotation changes sign
  // with it.
  float width = feed_->width() * unitsHigh / feed_->height();
  int angle = feed_->rotationAngle();
  object().setLocalScale({frontFacing_ ? -width : width, unitsHigh, 1});
  object().setLocalEulerAngles({0, 0, float(frontFacing_ ? angle : -angle)});
  fitted_ = true;
}

void LivePreview::describe(FieldVisitor& v) const {
  v.field("device", feed_ ? feed_->deviceName() : std::string());
  v.field("fitted", fitted_);
}
