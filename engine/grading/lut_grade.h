#pragma once
#include <cstdint>
#include <memory>

#include "engine/assets/texture.h"
#include "engine/grading/lut_texture_cache.h"
#include "engine/graphics/post_effect.h"
#include "engine/scene/component.h"

namespace engine {

// The colour grade of a camera: a 3D LUT, given as a strip texture (see
// lut_strip.h), applied to the camera's viewport after it has drawn. While
// enabled it installs itself as the post effect of a Camera on its object
// that has none. Without a LUT, or with the effect switched off, pictures
// pass unchanged.
class LutGrade : public Component, public PostEffect {
 public:
  ENGINE_COMPONENT(LutGrade)

  // The look to apply; nullptr for none. A texture that is no LUT strip is
  // refused with a log line and grades nothing. Textures seen recently are
  // not converted again, so switching looks costs no frame.
  void setLutTexture(TexturePtr texture);
  const TexturePtr& lutTexture() const { return texture_; }

  // Switches the grade itself on or off (the component stays enabled).
  void enableEffect(bool on) { effectEnabled_ = on; }
  bool effectEnabled() const { return effectEnabled_; }

  bool effectActive() const override;
  bool prepare() override;
  void applyToPixels(const ImageRegion& pixels) const override;
  void describeEffect(FieldVisitor& v) const override;
  std::optional<std::uint64_t> stateStamp() const override;
  void describe(FieldVisitor& v) const override { describeEffect(v); }

 protected:
  void lateUpdate() override;
  void onDisable() override;

 private:
  // Brings the table in line with the texture's current pixels.
  void refreshTable();

  LutTextureCache cache_;
  TexturePtr texture_;
  std::shared_ptr<const PackedLut> table_;
  std::uint64_t tableVersion_ = 0;  // texture version table_ was made from; 0 for none yet
  bool effectEnabled_ = true;
};

}  // namespace engine
