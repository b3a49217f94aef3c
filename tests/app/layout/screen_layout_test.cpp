// Every button of a screen on screen, clear of the others and large enough
// to hit, on the phone, tablet and desktop window shapes the app meets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scene/scene_entry.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/physics/box_collider.h"
#include "tests/app/app_fixture.h"

using namespace engine;

namespace {

struct Shape {
  int w, h;
};
const Shape kShapes[] = {{720, 1280},  {1080, 1920}, {1080, 2160}, {1080, 2340}, {1080, 2400},
                         {1200, 1920}, {800, 1280},  {1536, 2048}, {1280, 720},  {1920, 1080}};

// Screen pixels, origin bottom left.
struct Box {
  float x0, y0, x1, y1;
  float width() const { return x1 - x0; }
  float height() const { return y1 - y0; }
  bool overlaps(const Box& o, float slack = 0.5f) const {
    return x0 < o.x1 - slack && o.x0 < x1 - slack && y0 < o.y1 - slack && o.y0 < y1 - slack;
  }
  bool inside(const Box& o, float slack = 0.5f) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
  Box unite(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
};

std::string describe(const Box& b) {
  return "[" + std::to_string(int(b.x0)) + "," + std::to_string(int(b.y0)) + " .. " + std::to_string(int(b.x1)) + "," +
         std::to_string(int(b.y1)) + "]";
}

Box boxOf(PixelRect r) { return {float(r.x), float(r.y), float(r.x + r.width), float(r.y + r.height)}; }

class ScreenLayout : public app_testing::AppFixture {
 protected:
  Shape shape{};
  Camera* main = nullptr;

  void launch(Shape s) {
    shape = s;
    startEngine(s.w, s.h);
    buildScene(*engine);
    frames(2);
    main = scene().find("Main Camera")->getComponent<Camera>();
  }
  std::string where() const { return std::to_string(shape.w) + "x" + std::to_string(shape.h) + ": "; }

  // 48 dp is taken as 1/11 of a phone's short side; a landscape desktop
  // window shows the portrait layout in a 3:4 column of its height.
  float dp48() const { return (shape.w < shape.h ? float(shape.w) : 0.75f * float(shape.h)) / 11; }
  Box screenBox() const { return {0, 0, float(shape.w), float(shape.h)}; }

  // The screen rectangle of a local box (centre c, size s) of an object.
  Box project(const SceneObject& o, Vec3 c, Vec3 s) const {
    Mat4 toWorld = o.localToWorld();
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (float dx : {-0.5f, 0.5f})
      for (float dy : {-0.5f, 0.5f}) {
        Vec3 p = main->worldToScreenPoint(toWorld.transformPoint({c.x + dx * s.x, c.y + dy * s.y, c.z}));
        b = b.unite({p.x, p.y, p.x, p.y});
      }
    return b;
  }
  Box colliderBox(const SceneObject& o) const {
    const BoxCollider* c = o.getComponent<BoxCollider>();
    return project(o, c->center, c->size);
  }
  // What a button shows: its collider and every plate drawn under it.
  Box buttonBox(const SceneObject& o) const {
    Box b = colliderBox(o);
    forEachActive(o, [&](const SceneObject& part) {
      if (part.getComponent<QuadRenderer>()) b = b.unite(project(part, {}, {1, 1, 1}));
    });
    return b;
  }
  template <class F>
  static void forEachActive(const SceneObject& o, F&& f) {
    if (!o.activeSelf()) return;
    f(o);
    for (const auto& child : o.children()) forEachActive(*child, f);
  }

  // The active buttons under `root`, less the subtrees named in `skip`.
  std::vector<const SceneObject*> buttonsUnder(const SceneObject& root, const std::vector<std::string>& skip) const {
    std::vector<const SceneObject*> out;
    auto walk = [&](auto& self, const SceneObject& o) -> void {
      if (!o.activeSelf() || std::find(skip.begin(), skip.end(), o.name()) != skip.end()) return;
      if (o.getComponent<BoxCollider>()) out.push_back(&o);
      for (const auto& child : o.children()) self(self, *child);
    };
    walk(walk, root);
    return out;
  }

  // On screen, apart from each other and at least 48 dp in both directions.
  void expectClearButtons(const std::vector<const SceneObject*>& buttons, const Box& area) {
    ASSERT_FALSE(buttons.empty()) << where();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      Box b = buttonBox(*buttons[i]);
      const std::string& name = buttons[i]->name();
      EXPECT_TRUE(b.inside(area)) << where() << name << " " << describe(b) << " leaves " << describe(area);
      Box hit = colliderBox(*buttons[i]);
      EXPECT_GE(std::min(hit.width(), hit.height()), dp48() - 0.5f)
          << where() << name << " is " << hit.width() << "x" << hit.height() << " px, 48 dp is " << dp48();
      for (std::size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_FALSE(b.overlaps(buttonBox(*buttons[j])))
            << where() << name << " " << describe(b) << " overlaps " << buttons[j]->name() << " "
            << describe(buttonBox(*buttons[j]));
    }
  }
};

TEST_F(ScreenLayout, CameraScreenControlsAreOnScreenApartAndLargeEnough) {
  for (Shape s : kShapes) {
    launch(s);
    openCameraScreen();
    frames(5);
    SceneObject& root = *scene().find("HolderKamera");
    // The strip's tiles scroll through its window; they are checked apart.
    std::vector<const SceneObject*> buttons = buttonsUnder(root, {"Parent_za_dugmice", "pozadina_za_kliktanje"});
    expectClearButtons(buttons, screenBox());

    Box window = boxOf(scene().find("KameraSaEfektima")->getComponent<Camera>()->pixelRect());
    for (const SceneObject* b : buttons)
      EXPECT_FALSE(buttonBox(*b).overlaps(window)) << where() << b->name() << " covers the preview window";
    const SceneObject& background = *scene().find("pozadina_za_kliktanje");
    EXPECT_FALSE(buttonBox(background).overlaps(window, 0)) << where() << "the strip's background darkens the window";

    // The tiles show through the strip's own camera, so none is seen under
    // the arrows or beside the window.
    const SceneObject* stripCamera = scene().find("KameraZaTraku");
    ASSERT_NE(stripCamera, nullptr) << where() << "the strip's camera";
    Box strip = boxOf(stripCamera->getComponent<Camera>()->pixelRect());
    EXPECT_TRUE(strip.inside(screenBox())) << where() << "strip " << describe(strip);
    EXPECT_FALSE(strip.overlaps(window, 0)) << where() << "strip " << describe(strip);
    EXPECT_LE(strip.width(), window.width() + 0.5f) << where() << "the strip is wider than the window";
    for (const SceneObject* b : buttons)
      EXPECT_FALSE(buttonBox(*b).overlaps(strip)) << where() << b->name() << " covers the strip's tiles";
    int seen = 0;
    for (const auto& tile : scene().find("Parent_za_dugmice")->children()) {
      if (!tile->getComponent<BoxCollider>()) continue;
      Box t = colliderBox(*tile);
      EXPECT_GE(std::min(t.width(), t.height()), dp48() - 0.5f) << where() << tile->name();
      seen += t.inside(strip);
    }
    EXPECT_GE(seen, 3) << where() << "whole tiles in the strip";
    TearDown();
  }
}

TEST_F(ScreenLayout, HomeSettingsAndGalleryButtonsAreOnScreenApartAndLargeEnough) {
  for (Shape s : kShapes) {
    launch(s);
    expectClearButtons(buttonsUnder(*scene().find("PocetniEkran"), {}), screenBox());
    openCameraScreen();
    frames(5);
    tap(*scene().find("dugme_settings"));
    frames(2);
    expectClearButtons(buttonsUnder(*scene().find("HolderSettings"), {"Dijalog_Timer"}), screenBox());
    podesavanja().myUlazUGaleriju = Podesavanja::UlazUGaleriju::ulazIzSlikanjaKamere;
    scene().findByPath("/Galerija")->setActive(true);
    frames(3);
    expectClearButtons(buttonsUnder(*scene().findByPath("/Galerija"), {}), screenBox());
    TearDown();
  }
}

// The dialogs over the screens: the rate dialogs over home, the credits over
// settings; each dialog's full-screen shade is no button.
TEST_F(ScreenLayout, DialogButtonsAreOnScreenApartAndLargeEnough) {
  for (Shape s : kShapes) {
    launch(s);
    for (const char* dialog : {"/RateDijalog_1", "/RateDijalog_2"}) {
      SceneObject& root = *scene().findByPath(dialog);
      root.setActive(true);
      frames(2);
      expectClearButtons(buttonsUnder(root, {"Pozadina_Dijaloga", "Panel"}), screenBox());
      root.setActive(false);
    }
    openCameraScreen();
    frames(5);
    tap(*scene().find("dugme_settings"));
    frames(2);
    tap(*scene().find("dugme_counter_timer"));
    frames(2);
    expectClearButtons(
        buttonsUnder(*scene().findByPath("/HolderSettings/Dijalog_Timer"), {"Pozadina_Dijaloga", "Panel"}),
        screenBox());
    TearDown();
  }
}

}  // namespace
