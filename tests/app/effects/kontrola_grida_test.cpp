#include "app/effects/kontrola_grida.h"

#include <gtest/gtest.h>

#include "app/crop/kontrola_crop_ekran.h"
#include "app/scene/scene_entry.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/platform/preferences.h"
#include "tests/app/app_fixture.h"
#include "tests/app/picture_files.h"

using namespace engine;

namespace {

class Grid : public app_testing::AppFixture {
 protected:
  SceneObject* square = nullptr;
  kontrolaGrida* grid = nullptr;

  void SetUp() override {
    startEngine(270, 480);  // a small screen: these frames are about time, not pixels
    buildScene(*engine);
    frames(2);
    const auto picture = dataDir / "picked.png";
    app_testing::makePicture(picture, app_testing::PictureKind::Png, 40, 30);
    engine->preferences().setString("putanja_do_slike_iz_galerije_uredjaja", picture.string());
    SceneObject* holder = scene().findByPath("/HolderCrop");
    holder->setActive(true);  // the crop screen's entry flashes the grid
    square = scene().find("CropKvadrat");
    grid = scene().find("Grid")->getComponent<kontrolaGrida>();
    // The picture is decoded off the main thread, and the square takes touches once it is shown.
    const auto* crop = holder->getComponent<kontrolaCropEkran>();
    framesWhile([&] { return crop->ucitava(); }, 100);
    frames(60);
  }
  // The alpha every line shows (they move together).
  float lineAlpha() {
    float a = grid->object().child(0).getComponent<SpriteRenderer>()->color.a;
    for (const auto& line : grid->object().children()) EXPECT_EQ(line->getComponent<SpriteRenderer>()->color.a, a);
    return a;
  }
  // The lines' alpha on each of the next n frames.
  std::vector<float> alphas(int n) {
    std::vector<float> seen;
    for (int i = 0; i < n; ++i) {
      frames(1);
      seen.push_back(lineAlpha());
    }
    return seen;
  }
};

TEST_F(Grid, ATouchShowsTheGridFadesItAndClearsItAfterTheFixedTime) {
  EXPECT_FALSE(grid->animacija);
  EXPECT_EQ(lineAlpha(), 0);
  press(screenPointOf(*square));
  EXPECT_EQ(lineAlpha(), 0.6f) << "shown in the frame of the touch";
  std::vector<float> seen = alphas(60);
  // At 1/60 s a frame: 0.6 for 38 frames with the touch's own, a fade over the next
  // 3 to 4, then nothing shown until the timer clears the grid 0.9 s after the touch.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 0.6f), 37);
  EXPECT_EQ(seen[0], 0.6f);
  for (int f = 37; f < 40; ++f) EXPECT_TRUE(seen[f] > 0 && seen[f] < 0.6f) << "frame " << f << ": " << seen[f];
  EXPECT_LT(seen[45], 0);  // written below zero while the routine runs
  EXPECT_EQ(seen[55], 0);
  EXPECT_FALSE(grid->animacija);
}

TEST_F(Grid, ATouchDuringAFlashStartsItAnew) {
  press(screenPointOf(*square));
  release(screenPointOf(*square));
  frames(28);  // 30 frames into the first flash
  press(screenPointOf(*square));
  std::vector<float> seen = alphas(60);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 0.6f), 37);
  EXPECT_EQ(seen[30], 0.6f) << "the first flash's timer would have cleared it by now";
  EXPECT_EQ(seen[55], 0);
}

}  // namespace
