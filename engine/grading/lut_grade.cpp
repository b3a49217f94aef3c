/*
 * Grades rows of pixels in place with a table made from a lookup texture, as the post effect of
 * the camera on the same object. prepare() converts the texture again only when its version has
 * changed, and applyToPixels() then uses the result. lateUpdate() takes the camera's effect slot
 * if it is free, and onDisable() empties it if this effect still holds it.
 */
#include "engine/grading/lut_grade.h"

#include "engine/grading/grade_kernel.h"
#include "engine/graphics/camera.h"
#include "engine/render/image_region.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

void LutGrade::setLutTexture(TexturePtr texture) {
  texture_ = std::move(texture);
  // Two textures can have equal versions, so the old number must not pass for the new texture's.
  tableVersion_ = 0;
  refreshTable();
}

void LutGrade::refreshTable() {
  if (!texture_) {
    table_ = nullptr;
    return;
  }
  if (tableVersion_ == texture_->version()) return;
  table_ = cache_.tableFor(texture_, scene().log());
  // Recorded even when no table came back, so the conversion is not repeated until the version
  // changes.
  tableVersion_ = texture_->version();
}

bool LutGrade::effectActive() const {
  // A texture whose pixels changed since is converted on the next apply.
  return effectEnabled_ && texture_ && (table_ || texture_->version() != tableVersion_);
}

bool LutGrade::prepare() {
  refreshTable();
  return effectEnabled_ && table_;
}

// Call only after prepare() returned true, since table_ is dereferenced here.
void LutGrade::applyToPixels(const ImageRegion& pixels) const {
  for (int y = 0; y < pixels.height; ++y) gradeRow(*table_, pixels.row(y), pixels.row(y), pixels.width);
}

std::optional<std::uint64_t> LutGrade::stateStamp() const {
  // The look's pixels and the switch decide the result.
  std::uint64_t stamp = texture_ ? texture_->serial() * 0x9E3779B97F4A7C15ull + texture_->version() : 0;
  // Doubling frees the lowest bit for the switch.
  return stamp * 2 + (effectEnabled_ ? 1 : 0);
}

void LutGrade::describeEffect(FieldVisitor& v) const {
  v.field("lutTexture", texture_ ? texture_->name() : std::string());
  v.field("effectEnabled", effectEnabled_);
}

void LutGrade::lateUpdate() {
  if (Camera* camera = object().getComponent<Camera>(); camera && !camera->postEffect) camera->postEffect = this;
}

void LutGrade::onDisable() {
  if (Camera* camera = object().getComponent<Camera>(); camera && camera->postEffect == this)
    camera->postEffect = nullptr;
}

}  // namespace engine
