#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class PostEffect;

enum class ClearMode { SolidColor, DepthOnly, Nothing };

// Integer pixel rectangle, origin bottom left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

// A scene camera. It looks along its object's local +Z axis with +Y up; its
// viewport is a rectangle in screen fractions (origin bottom left). Mapping
// functions use the scene's screen size.
class Camera : public Component {
 public:
  ENGINE_COMPONENT(Camera)

  bool orthographic = true;
  float orthographicSize = 5;  // half the view height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Rect viewport{0, 0, 1, 1};
  float depth = 0;  // cameras draw in increasing depth
  std::uint32_t cullingMask = 0xffffffffu;
  ClearMode clearMode = ClearMode::SolidColor;
  Color background{0, 0, 0, 1};
  PostEffect* postEffect = nullptr;

  // The viewport in pixels of a target of the given size.
  PixelRect pixelRect(Vec2 target) const;
  PixelRect pixelRect() const;
  float aspect() const;

  Mat4 worldToCamera() const;
  // x, y in screen pixels; z the distance in front of the camera.
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  // x, y in viewport fractions; z the distance in front of the camera.
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewportPoint) const;
  Vec2 viewportToScreenPoint(Vec2 viewportPoint) const;
  Vec2 screenToViewportPoint(Vec2 screen) const;
  // A ray from the near plane through a screen point.
  Ray screenPointToRay(Vec2 screen) const;

  // Camera space to normalised device coordinates (-1..1 over the viewport)
  // and back, for a target of the given size; w is 1 when orthographic and
  // the distance in front of the camera otherwise.
  Vec4 cameraToClip(Vec3 cameraSpace, float aspectRatio) const;
  Vec3 clipToCamera(Vec2 ndc, float distance, float aspectRatio) const;

  void describe(FieldVisitor& v) const override;

 private:
  Vec2 screen() const;
};

}  // namespace engine
