// A batch keeps its set-ups between frames; whatever changed since, it must
// draw the bytes of a batch that never saw the earlier frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/thread_pool.h"
#include "engine/render/rasterizer.h"
#include "raster_test_support.h"

namespace engine {
namespace {

using test::mixedScene;
using test::noiseTexture;

// Runs one long-lived rasteriser through a series of changes and compares each frame byte for byte
// with that of a newly made one.
TEST(QuadBatchKept, EachChangeSinceTheLastFrameIsDrawnLikeAFirstFrame) {
  const int w = 120, h = 90;
  const std::vector<std::shared_ptr<Texture>> textures{noiseTexture(w, h, 7), noiseTexture(16, 9, 8),
                                                       noiseTexture(64, 64, 9)};
  std::vector<DrawQuad> quads = mixedScene(textures, w, h);
  IntRect clip{0, 0, w, h};
  struct Change {
    std::string what;
    std::function<void()> apply;
  };
  // The changes add up, since each works on the quads, textures and clip left by those before it,
  // so their order matters. replace() gives a texture other pixels while the quads keep the same
  // pointer, so comparing pointers alone would not notice.
  const std::vector<Change> changes{
      {"nothing", [] {}},
      {"a quad moved by a bit", [&] { quads[3].corners[2].x = std::nextafter(quads[3].corners[2].x, 1e9f); }},
      {"the upright picture turned",
       [&] {
         // Raising only the right-hand corners slants the picture, so it is no longer an
         // axis-aligned rectangle.
         quads[0].corners[1].y += 5;
         quads[0].corners[2].y += 5;
       }},
      {"a hidden quad shown",
       [&] {
         // Flips the alpha between zero and non-zero, whichever way the scene made it.
         quads[5].tint = {1, 0, 0, quads[5].tint.a > 0 ? 0.0f : 1.0f};
       }},
      {"a texture with other pixels of another size", [&] { textures[1]->replace(noiseTexture(9, 16, 10)->image()); }},
      {"a texture with other pixels of the same size",
       [&] { textures[2]->replace(noiseTexture(64, 64, 11)->image()); }},
      {"another texture", [&] { quads[7].texture = textures[0].get(); }},
      {"a smaller clip",
       [&] {
         clip = {10, 5, 70, 60};
       }},
      {"fewer quads", [&] { quads.resize(40); }},
      {"more quads again", [&] { quads = mixedScene(textures, w, h); }},
  };

  Log log(16, false);
  // Lives across all changes, while its counterpart is made anew for each.
  Rasterizer kept(log);
  ThreadPool pool(3);
  for (const Change& change : changes) {
    change.apply();
    Image fromKept(w, h), fromFresh(w, h);
    kept.drawQuads(fromKept, clip, quads, pool);
    Rasterizer fresh(log);
    fresh.drawQuads(fromFresh, clip, quads, pool);
    EXPECT_EQ(fromKept.rgba, fromFresh.rgba) << change.what;
  }
}

}  // namespace
}  // namespace engine
