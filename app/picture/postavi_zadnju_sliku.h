#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/texture.h"
#include "engine/graphics/material.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}
class PictureLoad;

// The thumbnail of the device gallery's last picture on the camera screen's
// gallery button, set up each time the button's look becomes active: the
// path the native side reported ("putanja_do_zadnje_slike") is read as a
// regular file of bounded size and decoded reduced off the main thread; the
// result is kept by path and modification time, so showing the screen again
// decodes nothing. Without a path, or with a file that cannot be shown, the
// thumbnail stays hidden (and the button's icon shows).
class PostaviZadnjuSlikuIzGalerije : public engine::Component {
 public:
  ENGINE_COMPONENT(PostaviZadnjuSlikuIzGalerije)

  engine::SceneObject* slikaIzGalerije = nullptr;  // the thumbnail's quad
  engine::MaterialPtr finalalnaSlikaMat;           // its material
  engine::SceneObject* camera_ekran = nullptr;     // the camera screen's root

  static constexpr int kStranica = 128;  // pixels of the thumbnail's shorter side

  // How many decodes it started.
  int dekodiranja() const { return dekodiranja_; }

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void ucitaj();

  struct Kljuc {
    std::string putanja;
    std::int64_t vreme = 0;
    bool operator==(const Kljuc&) const = default;
  };
  std::optional<Kljuc> prikazano_;  // what the texture shows
  engine::TexturePtr tekstura_;
  std::optional<Kljuc> trazeno_;  // what is being decoded
  std::shared_ptr<PictureLoad> ucitavanje_;
  int dekodiranja_ = 0;
};
