#include "app/scene/crop_screen.h"

#include <utility>

#include "app/core/zoom_button_pos.h"
#include "app/crop/kontrola_crop_ekran.h"
#include "app/effects/kontrola_grida.h"
#include "app/scene/capture_buttons.h"
#include "app/scene/scene_parts.h"
#include "engine/assets/asset_cache.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine.h"

using namespace engine;
using namespace scene_parts;

namespace {

constexpr Color kConfirmFace{0.95f, 0.62f, 0.15f, 1};
constexpr Color kConfirmPressed{0.75f, 0.48f, 0.1f, 1};

// The grid's lines at the thirds of the unit square, which the controller
// stretches over the crop square, each under half a hundredth of its side thick.
void addGridLines(Engine& engine, SceneObject& gridObject) {
  constexpr float kDebljina = 0.0045f;
  constexpr float kPikselaPoJedinici = 100;  // a one-pixel sprite is a hundredth of a unit
  Image white(1, 1);
  white.rgba = {255, 255, 255, 255};
  TexturePtr line = engine.assets().createTexture(std::move(white), "grid line");
  for (int i = 0; i < 4; ++i) {
    const bool vertical = i < 2;
    const float offset = (i % 2 == 0 ? -1.0f : 1.0f) / 6;
    SceneObject& l = engine.scene().createObject(
        vertical ? "Vertikalna" + std::to_string(i) : "Horizontalna" + std::to_string(i - 2), &gridObject);
    l.setLocalPosition(vertical ? Vec3{offset, 0, 0} : Vec3{0, offset, 0});
    const Vec2 size = vertical ? Vec2{kDebljina, 1} : Vec2{1, kDebljina};
    l.setLocalScale({size.x * kPikselaPoJedinici, size.y * kPikselaPoJedinici, 1});
    SpriteRenderer& sprite = l.addComponent<SpriteRenderer>();
    sprite.sprite.texture = line;
    sprite.sortingOrder = 6;
    sprite.color = Color::clear();
  }
}

// The Crop button, round like the shutter it leads to: child 0 its normal
// look, child 1 its pressed look.
SceneObject& addCropButton(Engine& engine, SceneObject& root) {
  SceneObject& button = engine.scene().createObject("dugme_crop", &root);
  button.setLocalPosition({0, -3.2f, 0});
  button.setLocalScale({1.4f, 1.4f, 1});
  button.addComponent<BoxCollider>(Vec3{1, 1, 0.05f});
  for (auto [name, face] : {std::pair{"Normalno", kConfirmFace}, std::pair{"Pritisnuto", kConfirmPressed}}) {
    SceneObject& look = engine.scene().createObject(name, &button);
    capture_buttons::addRoundPlate(engine, look, face);
    addIcon(engine, look, "Ikona", 0xe5ca, capture_buttons::kIconShare, {0.1f, 0.1f, 0.12f, 1});  // check
  }
  return button;
}

// A round button of `size` units.
SceneObject& addSmallButton(Engine& engine, SceneObject& parent, const char* name, Vec3 position, float size,
                            char32_t icon) {
  SceneObject& button = capture_buttons::addRoundButton(engine, parent, name, position, icon);
  button.setLocalScale({size, size, 1});
  return button;
}

}  // namespace

kontrolaCropEkran& buildCropScreen(Engine& engine) {
  Scene& scene = engine.scene();
  SceneObject& root = scene.createObject("HolderCrop");
  root.setActive(false);
  kontrolaCropEkran& k = root.addComponent<kontrolaCropEkran>();

  SceneObject& title = scene.createObject("Za_Animaciju_Naslova", &root);
  addText(engine, title, "NaslovCrop", "Crop", {0, 4.62f, 0}, 0.45f);
  k.Za_Animaciju_Naslova = &title;

  // Behind the buttons, so a press on a zoom button over the picture's corner is the button's.
  SceneObject& square = scene.createObject("CropKvadrat", &root);
  square.addComponent<BoxCollider>(Vec3{1, 1, 0.05f});
  k.kolajder_za_sliku = &square;
  SceneObject& gridObject = scene.createObject("Grid", &square);
  gridObject.setLocalPosition({0, 0, -0.1f});
  gridObject.addComponent<kontrolaGrida>();
  addGridLines(engine, gridObject);
  k.grid = &gridObject;

  k.dugme_back = &addSmallButton(engine, root, "dugme_back", {-2.2f, 4.65f, 0}, 0.64f, 0xe5c4);
  k.dugme_crop = &addCropButton(engine, root);

  // Where the zoom buttons go, fitted to the screen when the crop first opens; one shows at a time.
  SceneObject& zoom = scene.createObject("dugmici_zoom", &root);
  zoom.addComponent<ZoomButtonPos>();
  k.dugme_zoom_in = &addSmallButton(engine, zoom, "dugme_zoom_in", {}, 0.75f, 0xe8ff);
  k.dugme_zoom_out = &addSmallButton(engine, zoom, "dugme_zoom_out", {}, 0.75f, 0xe900);
  k.dugme_zoom_out->setActive(false);
  return k;
}
