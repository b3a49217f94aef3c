/*
 * Builds the share menu's tree, once per aspect class, with a ready-made row for each button count
 * instead of laying rows out while running. addRow() spaces the buttons and attaches the row's
 * controller; buildShareMenu() files the rows in the menu's lists, where the index stands for the
 * button count. These rows start switched off, while the third row is left on here.
 */
#include "app/scene/share_menu.h"

#include <algorithm>
#include <string>

#include "app/gallery/kontrola_share_menija.h"
#include "app/scene/scene_parts.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

constexpr float kRowWidth = 5.2f;
constexpr float kGap = 0.1f;
constexpr float kFirstRowHeight = 1.1f;
constexpr float kSecondRowHeight = 0.8f;
constexpr float kSecondRowY = -1.0f;
constexpr float kThirdRowY = -1.5f;

// Where each aspect class's menu sits: under its picture (gallery_screen.cpp).
constexpr float kMenuY[kontrolaShareMenija::kAspekata] = {-2.45f, -2.8f, -3.05f, -3.05f, -3.05f};

// A button: child 0 the parts tinted with its colour, child 1 the icon holder.
SceneObject& addMenuButton(Engine& engine, SceneObject& row, const std::string& name, Vec3 position, Vec2 size) {
  SceneObject& button = engine.scene().createObject(name, &row);
  button.setLocalPosition(position);
  button.addComponent<BoxCollider>(Vec3{size.x, size.y, 0.05f});
  SceneObject& parts = engine.scene().createObject("Delovi", &button);
  SceneObject& face = engine.scene().createObject("Lice", &parts);
  // The scale goes on the face alone, so an icon under the button is not stretched with it.
  face.setLocalScale({size.x, size.y, 1});
  face.addComponent<QuadRenderer>(makeMaterial({}, Color{0.3f, 0.3f, 0.3f, 1}));
  // Has to be created after "Delovi": buildShareMenu() reaches it as child(1).
  engine.scene().createObject("Ikonica", &button);
  return button;
}

// A row of `count` buttons side by side across the row's width.
SceneObject& addRow(Engine& engine, SceneObject& menu, const std::string& name, int red, int count, float y,
                    float height, SceneObject& gallery) {
  SceneObject& row = engine.scene().createObject(name, &menu);
  row.setLocalPosition({0, y, 0});
  // Gaps lie between buttons only, so one button takes the full 5.2 and four get (5.2 - 0.3) / 4 =
  // 1.225 each.
  float width = (kRowWidth - kGap * static_cast<float>(count - 1)) / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    // Starts half a button in from the left edge: with four buttons the centres are -1.9875,
    // -0.6625, 0.6625 and 1.9875.
    float x = -kRowWidth / 2 + width / 2 + static_cast<float>(i) * (width + kGap);
    addMenuButton(engine, row, "dugme_" + std::to_string(i + 1), {x, 0, 0}, {width, height});
  }
  auto& controller = row.addComponent<kontrolaShareMenijaZaRedove>();
  controller.red = red;
  controller.kontroler_Galerije = &gallery;
  row.setActive(false);
  return row;
}

}  // namespace

kontrolaShareMenija& buildShareMenu(Engine& engine, SceneObject& screen, SceneObject& gallery) {
  Scene& scene = engine.scene();
  SceneObject& root = scene.createObject("kontrola_share_menija", &screen);
  root.setLocalPosition({0, 0, -0.5f});
  kontrolaShareMenija& menu = root.addComponent<kontrolaShareMenija>();
  // Runs parallel to kMenuY and to the menu's per-aspect arrays; `a` indexes them all, so the
  // order must match.
  const char* aspects[] = {"9_16", "9_15", "10_16", "10_15", "3_4"};
  // Narrower screens than the rows get the whole menu scaled to fit.
  Vec2 size = engine.screenSize();
  // At 9:16 the limit is 5.425 / 5.2, so the scale stays 1; at 9:20 it is 4.3 / 5.2, about 0.83.
  float fit = std::min(1.0f, (10 * size.x / size.y - 0.2f) / kRowWidth);
  for (int a = 0; a < kontrolaShareMenija::kAspekata; ++a) {
    SceneObject& perAspect = scene.createObject(std::string("Meni_") + aspects[a], &root);
    perAspect.setLocalPosition({0, kMenuY[a], 0});
    perAspect.setLocalScale({fit, fit, 1});
    menu.Meniji_po_aspect_ratioU[static_cast<std::size_t>(a)] = &perAspect;
    // Pushed in rising order, so the row with n buttons is at index n - 1.
    for (int n = 1; n <= 4; ++n)
      menu.Varijante_Za_Prvi_Red[static_cast<std::size_t>(a)].push_back(
          &addRow(engine, perAspect, "Prvi_Red_" + std::to_string(n), 1, n, 0, kFirstRowHeight, gallery));
    for (int n = 1; n <= 5; ++n)
      menu.Varijante_Za_Drugi_Red[static_cast<std::size_t>(a)].push_back(
          &addRow(engine, perAspect, "Drugi_Red_" + std::to_string(n), 2, n, kSecondRowY, kSecondRowHeight, gallery));
    SceneObject& third = scene.createObject("Treci_Red", &perAspect);
    third.setLocalPosition({0, kThirdRowY, 0});
    SceneObject& more = addMenuButton(engine, third, "dugme_more_apps", {0, 0, 0}, {4.4f, 0.7f});
    scene_parts::addIcon(engine, more.child(1), "Ikonica", 0xe5c3, 0.5f);
    third.addComponent<kontrolaShareMenijaTreciRed>();
  }
  return menu;
}
