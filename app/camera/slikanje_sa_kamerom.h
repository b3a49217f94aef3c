#pragma once
#include <memory>
#include <string>

#include "engine/graphics/material.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class CameraFeed;
class SceneObject;
}  // namespace engine

// A plain live camera view: the first device's feed fitted to its own quad,
// a camera switch when there are two, the feed stopped when the view is left
// or the back key is released. It stands where a scene places it.
class SlikanjeSaKameru : public engine::Component {
 public:
  ENGINE_COMPONENT(SlikanjeSaKameru)

  std::shared_ptr<engine::CameraFeed> TeksturaKamera;
  int red_brojKamere = 0;
  std::string deviceName;
  engine::MaterialPtr Slika;
  engine::SceneObject* SlikaPrava = nullptr;
  engine::SceneObject* switchCameraDugme = nullptr;
  engine::Camera* HudCamera = nullptr;
  std::string rez;  // the name of the object under the last press

  static constexpr const char* kFolder = "/Brenlow";

  std::string RaycastFunct2DCamera(engine::Vec2 point) const;
  void AnimateButton(const std::string& ime, bool pritisnuto);
  engine::Routine StartCamera();

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void zaustavi();
};
