#include "app/scene/crop_square.h"

#include "app/core/tap_buttons.h"
#include "app/core/zoom_button_pos.h"
#include "app/effects/kontrola_grida.h"
#include "engine/assets/asset_cache.h"
#include "engine/devices/input_state.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

// The square window of a 9:16 screen: as wide as the screen, its top at 0.93
// of the screen's height.
constexpr float kStranica = 5.625f;
constexpr float kSredinaY = 4.3f - kStranica / 2;
constexpr float kDebljinaLinije = 0.025f;

// Flashes the grid at each press on the square; the crop screen's own
// controller takes this over (it also flashes at a drag's start and during a pinch).
class CropKvadratDodir : public Component {
 public:
  ENGINE_COMPONENT(CropKvadratDodir)
  kontrolaGrida* grid = nullptr;

 protected:
  void update() override {
    if (grid && engine().input().pointerDown() && objectUnderPointer(engine()) == &object()) grid->Prikazi_Efekat();
  }
};

}  // namespace

SceneObject& buildCropSquare(Engine& engine) {
  Scene& scene = engine.scene();
  SceneObject& root = scene.createObject("HolderCrop");
  root.setActive(false);
  SceneObject& square = scene.createObject("CropKvadrat", &root);
  square.setLocalPosition({0, kSredinaY, 0});
  square.addComponent<BoxCollider>(Vec3{kStranica, kStranica, 0.05f});

  // Where the zoom buttons go, fitted to the screen when the crop first opens.
  scene.createObject("dugmici_zoom", &root).addComponent<ZoomButtonPos>();

  SceneObject& gridObject = scene.createObject("Grid", &square);
  gridObject.setLocalPosition({0, 0, -0.1f});
  kontrolaGrida& grid = gridObject.addComponent<kontrolaGrida>();
  square.addComponent<CropKvadratDodir>().grid = &grid;

  Image white(1, 1);
  white.rgba = {255, 255, 255, 255};
  TexturePtr line = engine.assets().createTexture(std::move(white), "grid line");
  // A one-pixel sprite is a hundredth of a unit: scaled up to each line's size.
  constexpr float kPikselaPoJedinici = 100;
  for (int i = 0; i < 4; ++i) {
    bool vertical = i < 2;
    float offset = (i % 2 == 0 ? -1 : 1) * kStranica / 6;
    SceneObject& l = scene.createObject(
        vertical ? "Vertikalna" + std::to_string(i) : "Horizontalna" + std::to_string(i - 2), &gridObject);
    l.setLocalPosition(vertical ? Vec3{offset, 0, 0} : Vec3{0, offset, 0});
    Vec2 size = vertical ? Vec2{kDebljinaLinije, kStranica} : Vec2{kStranica, kDebljinaLinije};
    l.setLocalScale({size.x * kPikselaPoJedinici, size.y * kPikselaPoJedinici, 1});
    SpriteRenderer& sprite = l.addComponent<SpriteRenderer>();
    sprite.sprite.texture = line;
    sprite.sortingOrder = 6;
    sprite.color = Color::clear();
  }
  return root;
}
