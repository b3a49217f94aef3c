/*
 * Draws the same mixed scene under different conditions and demands identical bytes: once over
 * several thread counts and once over the SIMD targets the machine can run. The remaining tests
 * cover clearImage() and regionOf(), which take screen rectangles counted from the bottom, cut
 * them to the image and address picture rows stored from the top.
 */
#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <vector>

#include "engine/core/thread_pool.h"
#include "engine/render/image_region.h"
#include "engine/render/rasterizer.h"
#include "raster_test_support.h"

namespace engine {
namespace {

using test::mixedScene;
using test::noiseTexture;
using test::screenPixel;

TEST(RasterizerScene, SameBytesWhateverTheThreadCount) {
  const int w = 257, h = 193;
  const std::vector<std::shared_ptr<Texture>> textures{noiseTexture(w, h, 1), noiseTexture(16, 9, 2),
                                                       noiseTexture(64, 64, 3)};
  const std::vector<DrawQuad> quads = mixedScene(textures, w, h);
  Log log(16, false);
  Rasterizer rasterizer(log);

  Image reference(w, h);
  ThreadPool single(1);
  // The single-threaded picture is the yardstick, so a difference further down points at how the
  // work is split among threads.
  rasterizer.drawQuads(reference, {0, 0, w, h}, quads, single);
  for (int threads : {2, 5, 15}) {
    ThreadPool pool(threads);
    Image image(w, h);
    rasterizer.drawQuads(image, {0, 0, w, h}, quads, pool);
    EXPECT_EQ(image.rgba, reference.rgba) << threads << " threads";
  }
  // None of the four runs may have logged anything.
  EXPECT_TRUE(log.recent().empty());
}

TEST(RasterizerScene, SameBytesOnEverySimdTarget) {
  const int w = 131, h = 67;
  const std::vector<std::shared_ptr<Texture>> textures{noiseTexture(w, h, 4), noiseTexture(16, 9, 5),
                                                       noiseTexture(64, 64, 6)};
  const std::vector<DrawQuad> quads = mixedScene(textures, w, h);
  Log log(16, false);
  Rasterizer rasterizer(log);
  ThreadPool pool(2);
  std::vector<std::uint8_t> reference;
  for (std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    // The choice holds for the whole process, so it also applies to the pool's worker threads.
    hwy::SetSupportedTargetsForTest(target);
    Image image(w, h);
    rasterizer.drawQuads(image, {0, 0, w, h}, quads, pool);
    // The first target supplies the reference and is then compared with itself; the later ones are
    // the real checks.
    if (reference.empty()) reference = image.rgba;
    EXPECT_EQ(image.rgba, reference) << hwy::TargetName(target);
  }
  // Zero lifts the restriction, so tests that follow in this process choose their target normally
  // again.
  hwy::SetSupportedTargetsForTest(0);
}

TEST(RasterizerScene, ClearFillsOnlyTheRect) {
  Image image = test::filled(4, 3, {1, 2, 3, 4});
  // The alpha of 0.5 must arrive as 128 in place of the old 4: clearing overwrites and does not
  // blend.
  clearImage(image, {1, 0, 2, 2}, {1, 0, 0, 0.5f});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool inside = x >= 1 && x < 3 && y < 2;
      const test::Rgba expected = inside ? test::Rgba{255, 0, 0, 128} : test::Rgba{1, 2, 3, 4};
      EXPECT_EQ(screenPixel(image, x, y), expected) << x << "," << y;
    }
  // A rectangle reaching past every side is cut to the image, so the far corner pixel is cleared
  // too.
  clearImage(image, {-5, -5, 100, 100}, Color::black());
  EXPECT_EQ(screenPixel(image, 3, 2), (test::Rgba{0, 0, 0, 255}));
}

TEST(ImageRegion, MapsScreenRectsToRowsFromTheTop) {
  Image image(5, 4);
  struct Case {
    IntRect rect;
    int x, topRow, width, height;  // in picture rows, top first
  };
  // Third case: x 3 to 13 and y 2 to 12 are cut to 3..5 and 2..4 in the 5x4 image, leaving 2x2
  // that starts at picture row 4 - 4 = 0. Last case: only the pixel at screen (0, 0) remains,
  // which is picture row 3.
  const Case cases[] = {
      {{1, 1, 2, 2}, 1, 1, 2, 2},
      {{0, 0, 5, 4}, 0, 0, 5, 4},
      {{3, 2, 10, 10}, 3, 0, 2, 2},
      {{-2, -1, 3, 2}, 0, 3, 1, 1},
  };
  for (const Case& c : cases) {
    const ImageRegion region = regionOf(image, c.rect);
    EXPECT_EQ(region.pixels, image.pixel(c.x, c.topRow));
    // Five pixels of four bytes: the stride belongs to the whole image, however narrow the region
    // is.
    EXPECT_EQ(region.stride, 20);
    EXPECT_EQ(region.width, c.width);
    EXPECT_EQ(region.height, c.height);
    EXPECT_EQ(region.row(1), image.pixel(c.x, c.topRow) + 20);
  }
  // Column 5 is the first one past the right edge, so nothing is left after cutting.
  EXPECT_TRUE(regionOf(image, {5, 0, 2, 2}).empty());
  Image broken(2, 2);
  // The width and height still say 2x2 but there are no bytes behind them, so the region has to
  // come out empty.
  broken.rgba.clear();
  EXPECT_TRUE(regionOf(broken, {0, 0, 2, 2}).empty());
}

}  // namespace
}  // namespace engine
