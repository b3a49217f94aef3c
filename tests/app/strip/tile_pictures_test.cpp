/*
 * Checks the pictures and captions on the effect tiles in the fully built scene. The first test
 * compares tile images before and after a grading round, to show that tiles in sight get a picture
 * through their own look while a tile out of sight keeps its blank one. The second measures the
 * contrast between each caption and its tile face.
 */
#include "app/effects/tile_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/scene/scene_entry.h"
#include "engine/core/background_worker.h"
#include "engine/graphics/material.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "tests/app/app_fixture.h"

using namespace engine;

namespace {

class TilePicturesTest : public app_testing::AppFixture {
 protected:
  // Returns a reference to the image the tile's material holds now, so a caller that wants to keep
  // an earlier state must copy it.
  const Image& pictureOf(const char* look) {
    SceneObject* slika = scene().find("Parent_za_dugmice")->findChild(std::string(look) + "/Slika");
    return slika->getComponent<QuadRenderer>()->material->mainTexture->image();
  }
  // The largest difference between the channels of a pixel, over the picture.
  static int colourfulness(const Image& image) {
    // A grey pixel counts 0, while (200, 150, 180) counts 50 from its red and green. Alpha, the
    // fourth byte, is left out.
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
  // Copied by value, because it has to stay blank for the comparisons after the tiles have
  // changed.
  const Image blank = pictureOf("Casual");
  frames(20);  // the feed has started
  // One frame more than the interval at 60 frames a second. The wait then lets the background work
  // finish, and the frame after it gives the results a chance to reach the tiles.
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

// Relative luminance and contrast as the web's accessibility guidelines
// count them.
double luminance(Color c) {
  // Undoes the display curve for one channel; the weighted sum below runs from 0 for black to 1
  // for white.
  auto channel = [](float v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

TEST_F(TilePicturesTest, TileNamesReadAtLeastFourAndAHalfToOne) {
  startEngine();
  buildScene(*engine);
  for (const auto& tile :
       scene().findByPath("/HolderKamera/Mesto_Trake/Slajder_i_kliker/Parent_za_dugmice")->children()) {
    SceneObject* label = tile->findChild("Tekst");
    if (!label) continue;
    Color text = label->getComponent<TextMesh>()->color;
    Color face = tile->findChild("Lice")->getComponent<QuadRenderer>()->material->color;
    double lighter = std::max(luminance(text), luminance(face)), darker = std::min(luminance(text), luminance(face));
    // The lighter colour goes on top, so the ratio is at least 1 whichever of text and face is
    // brighter. Black on white gives 1.05 / 0.05 = 21.
    EXPECT_GE((lighter + 0.05) / (darker + 0.05), 4.5) << tile->name();
  }
}

}  // namespace
