#include "app/effects/tile_pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/scene/scene_entry.h"
#include "engine/core/background_worker.h"
#include "engine/graphics/material.h"
#include "engine/graphics/quad_renderer.h"
#include "tests/app/app_fixture.h"

using namespace engine;

namespace {

class TilePicturesTest : public app_testing::AppFixture {
 protected:
  const Image& pictureOf(const char* look) {
    SceneObject* slika = scene().find("Parent_za_dugmice")->findChild(std::string(look) + "/Slika");
    return slika->getComponent<QuadRenderer>()->material->mainTexture->image();
  }
  // The largest difference between the channels of a pixel, over the picture.
  static int colourfulness(const Image& image) {
    int most = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
      int r = image.rgba[i], g = image.rgba[i + 1], b = image.rgba[i + 2];
      most = std::max({most, std::abs(r - g), std::abs(g - b), std::abs(r - b)});
    }
    return most;
  }
  static bool differ(const Image& a, const Image& b) { return a.rgba != b.rgba; }
};

TEST_F(TilePicturesTest, TilesInSightShowTheWindowGradedByTheirOwnLook) {
  startEngine();
  buildScene(*engine);
  openCameraScreen();
  frames(1);
  const Image blank = pictureOf("Casual");
  frames(20);  // the feed has started
  frames(int(TilePictures::kInterval * 60) + 1);
  engine->background().waitIdle();
  frames(1);

  const Image& casual = pictureOf("Casual");
  const Image& mono = pictureOf("Mono");
  EXPECT_TRUE(differ(casual, blank)) << "slot 1 is in sight";
  EXPECT_GT(colourfulness(casual), 40) << "the synthetic camera's colours";
  EXPECT_LE(colourfulness(mono), 3) << "a grey look gives a grey picture";
  EXPECT_TRUE(differ(casual, pictureOf("Bloom"))) << "each tile by its own look";
  EXPECT_FALSE(differ(pictureOf("Clare"), blank)) << "slot 60 is out of sight and not graded";
}

}  // namespace
