/*
 * Tests small components that adapt a scene to its screen or set drawing details: button
 * positions, backgrounds, edge alignment, a spinner and draw order. The fixture starts an engine
 * of a given size and adds PokretanjePodesavanja first, because the adjusters depend on its
 * classification of the screen. Each test then builds just the objects it needs. Screen-dependent
 * results are read after a frame, whereas draw order is checked straight after an object is
 * switched on.
 */
#include <gtest/gtest.h>

#include "app/core/levo_desno.h"
#include "app/core/main_screen_buttons_patch_s8.h"
#include "app/core/okreci_se.h"
#include "app/core/particles_sorting_layers.h"
#include "app/core/podesavanja.h"
#include "app/core/sorting_layers.h"
#include "app/core/text_sorting_layer.h"
#include "app/core/zoom_button_pos.h"
#include "engine/graphics/particle_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "tests/app/app_fixture.h"

using namespace engine;

namespace {

// One screen size with the results expected on it.
struct ScreenCase {
  int width, height;
  Vec2 zoom;   // ZoomButtonPos's x, y
  bool tall;   // MainScreenButtonsPatchS8 shows bckS8
  // In these rows the edge is 5 * width / height, for example 5 * 1080 / 1920 = 2.8125.
  float edge;  // LevoDesno's right edge; the left one is its negative
};

class Adjusters : public app_testing::AppFixture {
 protected:
  // The global state first: it classifies the screen the adjusters read.
  void launch(int width, int height) {
    startEngine(width, height);
    scene().createObject("Podesavanja").addComponent<PokretanjePodesavanja>();
    SceneObject& camera = scene().createObject("Main Camera");
    camera.setLocalPosition({0, 0, -10});
    mainCamera = &camera.addComponent<Camera>();
  }
  Camera* mainCamera = nullptr;
};

TEST_F(Adjusters, FitEveryScreenShape) {
  // The zoom position goes by classes of screen shape, not by a continuous formula. 1080x1920 and
  // 1080x1944, with height to width ratios of 1.78 and 1.8, share one position, while 1080x1800 at
  // 1.67 has its own. The tall background appears here from a ratio of 2 upwards.
  const std::vector<ScreenCase> cases = {
      {1080, 1920, {-2.41f, -0.94f}, false, 2.8125f},  {1080, 2340, {-2.02f, -0.14f}, true, 2.3077f},
      {720, 1280, {-2.41f, -0.94f}, false, 2.8125f},   {1536, 2048, {-2.725f, -1.565f}, false, 3.75f},
      {1080, 2280, {-2.02f, -0.14f}, true, 2.3684f},   {1080, 2160, {-2.08f, -0.27f}, true, 2.5f},
      {1200, 1920, {-2.725f, -1.565f}, false, 3.125f}, {1080, 1944, {-2.41f, -0.94f}, false, 2.7778f},
      {1080, 1800, {-2.6f, -1.325f}, false, 3.0f},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // startEngine drops the previous engine and empties its folder, so the loop needs no TearDown.
    // Object references from one round must not be kept for the next.
    launch(c.width, c.height);
    SceneObject& zoom = scene().createObject("ZoomDugmici");
    zoom.addComponent<ZoomButtonPos>();
    SceneObject& home = scene().createObject("Dugmici");
    auto& patch = home.addComponent<MainScreenButtonsPatchS8>();
    patch.bckS8 = &scene().createObject("bckS8", &home);
    patch.bckStandard = &scene().createObject("bckStandard", &home);
    SceneObject& left = scene().createObject("Levo");
    // A start away from zero shows that only x is moved.
    left.setLocalPosition({1, 2, 3});
    left.addComponent<LevoDesno>().KameraUOdnosuNaKojuSePoravnava = mainCamera;
    SceneObject& right = scene().createObject("Desno");
    auto& toRight = right.addComponent<LevoDesno>();
    toRight.KameraUOdnosuNaKojuSePoravnava = mainCamera;
    // Picks the right edge; the other object leaves this at its default and goes to the left one.
    toRight.desno = true;
    // The references above are filled in after addComponent on active objects, so the adjusters
    // must still pick them up in this first frame.
    frames(1);

    EXPECT_NEAR(zoom.localPosition().x, c.zoom.x, 1e-5);
    EXPECT_NEAR(zoom.localPosition().y, c.zoom.y, 1e-5);
    EXPECT_FLOAT_EQ(zoom.localPosition().z, -7.4f);
    EXPECT_EQ(patch.bckS8->activeSelf(), c.tall);
    EXPECT_EQ(patch.bckStandard->activeSelf(), !c.tall);
    EXPECT_NEAR(left.position().x, -c.edge, 1e-3);
    EXPECT_EQ(left.position().y, 2);  // keeps its own height and depth
    EXPECT_EQ(left.position().z, 3);
    EXPECT_NEAR(right.position().x, c.edge, 1e-3);
  }
}

TEST_F(Adjusters, TheSpinnerTurnsByItsSpeedEveryFrame) {
  launch(270, 480);
  SceneObject& spinner = scene().createObject("Loader");
  spinner.addComponent<OkreciSe>();
  // 30 degrees over 300 steps is 0.1 degree a step. The engine is stepped directly because
  // frames() uses 1/60 s.
  for (int i = 0; i < 300; ++i) engine->step(1.0 / 300);  // a second at the app's 300 fps target
  EXPECT_NEAR(spinner.localEulerAngles().z, 30, 1e-2);
}

TEST_F(Adjusters, DrawOrderFollowsTheNamedLayerEachTimeTheObjectIsSwitchedOn) {
  launch(270, 480);
  SceneObject& label = scene().createObject("Naslov");
  // Kept off until the layer names are filled in, since the order is applied at the moment of
  // switching on. No frame is stepped before the checks below.
  label.setActive(false);
  TextMesh& text = label.addComponent<TextMesh>();
  auto& order = label.addComponent<TextSortingLayer>();
  order.NameOfSortingLayer = "Tekst";
  order.SortingLayerOrder = 4;
  SceneObject& sparks = scene().createObject("Iskre");
  sparks.setActive(false);
  auto& particles = sparks.addComponent<ParticleRenderer>(ParticleSettings{});
  auto& particleOrder = sparks.addComponent<ParticlesSortingLayers>();
  particleOrder.ime_lejera = "Efekti";
  particleOrder.rb_u_lejeru = 2;
  // The colour is picked at random, so the test checks that its channels come from the permitted
  // values rather than expecting one fixed colour.
  particleOrder.random_pocetna_boja = true;

  label.setActive(true);
  sparks.setActive(true);
  EXPECT_EQ(text.sortingLayer, *sortingLayerIndex("Tekst"));
  EXPECT_EQ(text.sortingOrder, 4);
  EXPECT_EQ(particles.sortingLayer, *sortingLayerIndex("Efekti"));
  EXPECT_EQ(particles.sortingOrder, 2);
  Color c = particles.emitter.settings().startColor;
  EXPECT_EQ(c.a, 1);
  for (float channel : {c.r, c.g, c.b})  // one of the seven bright colours
    EXPECT_TRUE(channel == 0 || channel == 1 || channel == 235 / 255.0f) << channel;

  label.setActive(false);
  // An unknown layer name must leave the previous layer in place and log the object's path. The
  // new name is only looked at when the object is switched on again.
  order.NameOfSortingLayer = "Nepostojeci";
  label.setActive(true);
  EXPECT_EQ(text.sortingLayer, *sortingLayerIndex("Tekst"));
  EXPECT_TRUE(engine->log().contains("TextSortingLayer on /Naslov: no draw-order layer \"Nepostojeci\""));
}

}  // namespace
