/*
 * Checks the software backend against the rasterizer, clear and effect functions called directly,
 * one after another on a single thread. Both sides start from the same noise, so a pixel that
 * should have been left alone shows up as clearly as one drawn wrongly. Commands are queued
 * between beginFrame and finishFrame, and the result must not depend on the number of threads or
 * on where flushes fall. Comparison is byte for byte, without tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/thread_pool.h"
#include "engine/graphics/post_effect.h"
#include "engine/graphics/software_render_backend.h"
#include "engine/render/image_region.h"
#include "engine/render/rasterizer.h"
#include "tests/engine/render/raster_test_support.h"

using namespace engine;

namespace {

// A pixel-wise effect that changes every channel, so a band it missed or
// ran twice shows.
struct Scramble : PostEffect {
  bool effectActive() const override { return true; }
  bool prepare() override { return true; }
  // Bytes wrap at 256, and no byte maps to itself, because 5p + 17 - p is odd. One run takes 100
  // to 5 and a second takes 5 to 42, so a missed run and a double run both differ from a single
  // one.
  void applyToPixels(const ImageRegion& pixels) const override {
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width * 4; ++x)
        pixels.row(y)[x] = static_cast<std::uint8_t>(pixels.row(y)[x] * 5 + 17);
  }
};

TEST(SoftwareRenderBackend, BandedFrameGivesTheBytesOfTheCommandsRunOneByOne) {
  // Not a whole number of bands high; the picture starts as noise, so pixels
  // no command touches must keep it.
  const int w = 203, h = 157;
  const std::vector<std::shared_ptr<Texture>> textures{test::noiseTexture(w, h, 1), test::noiseTexture(16, 9, 2),
                                                       test::noiseTexture(64, 64, 3)};
  const std::vector<DrawQuad> quads = test::mixedScene(textures, w, h);
  // Splits the scene into quads 1 to 60 and those from 61 on; quad 0 is kept for the corner. The
  // second span's size assumes the scene holds at least 61 quads.
  const std::span<const DrawQuad> first(quads.data() + 1, 60), second(quads.data() + 61, quads.size() - 61);
  // The corner reaches outside the picture on two sides: of its 80x40 pixels only columns 150 to
  // 202 and rows 0 to 29 exist, so clipping is tested for both quads and effect.
  const IntRect whole{0, 0, w, h}, window{20, 30, 120, 90}, corner{150, -10, 80, 40};
  const Color background{0.1f, 0.2f, 0.3f, 1}, windowColour{0.9f, 0.5f, 0.2f, 0.5f};
  Scramble scramble;
  Log log(16, false);

  // Runs the six commands in the order of the list below; the two must be kept in step.
  Image reference = test::noiseTexture(w, h, 4)->image();
  {
    ThreadPool single(1);
    Rasterizer rasterizer(log);
    rasterizer.drawQuads(reference, whole, first, single);
    clearImage(reference, window, windowColour);
    rasterizer.drawQuads(reference, window, second, single);
    scramble.apply(regionOf(reference, window), single);
    rasterizer.drawQuads(reference, corner, std::span(quads).first(1), single);
    scramble.apply(regionOf(reference, corner), single);
  }
  // The same commands, flushed after none, some or each of them: what went
  // before a flush runs while the rest is set up, and the same effect comes
  // on both sides of one.
  const std::function<void(SoftwareRenderBackend&)> commands[] = {
      [&](auto& b) { b.drawQuads(whole, first); },
      [&](auto& b) { b.clear(window, windowColour); },
      [&](auto& b) { b.drawQuads(window, second); },
      [&](auto& b) { b.applyPostEffect(window, scramble); },
      [&](auto& b) { b.drawQuads(corner, std::span(quads).first(1)); },
      [&](auto& b) { b.applyPostEffect(corner, scramble); },
  };
  // Each list holds the indices of commands followed by a flush. {3} puts one between the two
  // effects, and the last list also flushes after the final command, when nothing is left to add.
  const std::vector<std::vector<int>> flushesAfter = {{}, {0}, {3}, {1, 4}, {0, 1, 2, 3, 4, 5}};
  for (int threads : {1, 4, 15}) {
    ThreadPool pool(threads);
    SoftwareRenderBackend backend(log, pool);
    for (const std::vector<int>& flushes : flushesAfter) {  // each frame reuses the last one's buffers
      // The same seed gives the noise the reference started from, so untouched pixels can be
      // compared too.
      Image picture = test::noiseTexture(w, h, 4)->image();
      backend.beginFrame(picture, w, h);
      for (int i = 0; i < 6; ++i) {
        commands[i](backend);
        if (std::find(flushes.begin(), flushes.end(), i) != flushes.end()) backend.flush();
      }
      backend.finishFrame();
      EXPECT_EQ(picture.rgba, reference.rgba) << threads << " threads, " << flushes.size() << " flushes";
    }
    // The same backend now gets an empty picture of another width, after buffers were used for the
    // old one. The clear covers 203 of 204 columns, so column 203 must keep the zeros of a new
    // picture.
    Image picture;
    backend.beginFrame(picture, w + 1, h);
    backend.clear(whole, background);
    backend.finishFrame();
    EXPECT_EQ(picture.width, w + 1) << "resized";
    // Channels are rounded to the nearest byte: 0.1 * 255 = 25.5 gives 26, 0.2 gives 51 and 0.3 *
    // 255 = 76.5 gives 77.
    EXPECT_EQ(test::screenPixel(picture, 0, h - 1), (test::Rgba{26, 51, 77, 255}));
    EXPECT_EQ(test::screenPixel(picture, w, 0), (test::Rgba{0, 0, 0, 0})) << "outside the clear";
  }
  // Neither the direct calls nor the frames may have logged anything.
  EXPECT_TRUE(log.recent().empty());
}

TEST(SoftwareRenderBackend, AClearUnderAnOpaqueQuadShowsWhereverTheQuadLeavesAPixel) {
  const int w = 40, h = 30;
  // Covers columns 5 to 34 and rows 4 to 23. A pixel counts as covered by its centre, so a right
  // edge at 34.5 misses column 34, a left edge at 5.6 misses column 5 and a top edge at 23.4
  // misses row 23.
  const IntRect window{5, 4, 30, 20};
  const Color background{0.9f, 0.5f, 0.2f, 1};
  const std::shared_ptr<Texture> picture = test::noiseTexture(12, 8, 5);
  const struct {
    float x0, y0, x1, y1;
    BlendMode blend;
    const char* what;
  } cases[] = {
      {5, 4, 35, 24, BlendMode::Opaque, "covers the window exactly"},
      {-3, -2, 50, 40, BlendMode::Opaque, "reaches beyond it"},
      {5, 4, 34.5f, 24, BlendMode::Opaque, "leaves the last column's centre"},
      {5.6f, 4, 35, 24, BlendMode::Opaque, "leaves the first column's centre"},
      {5, 4, 35, 23.4f, BlendMode::Opaque, "leaves the top row"},
      {5, 4, 35, 24, BlendMode::Alpha, "covers it with straight alpha"},
  };
  Log log(16, false);
  ThreadPool pool(2);
  SoftwareRenderBackend backend(log, pool);
  for (const auto& c : cases) {
    // The half-transparent tint matters in the alpha case: the quad covers the whole window there,
    // yet the background must show through.
    DrawQuad quad = test::rectangle(c.x0, c.y0, c.x1, c.y1, picture.get(), {1, 1, 1, 0.5f});
    quad.blend = c.blend;
    Image reference = test::noiseTexture(w, h, 6)->image();
    {
      ThreadPool single(1);
      Rasterizer rasterizer(log);
      clearImage(reference, window, background);
      rasterizer.drawQuads(reference, window, std::span(&quad, 1), single);
    }
    Image drawn = test::noiseTexture(w, h, 6)->image();
    backend.beginFrame(drawn, w, h);
    // Clear and quad share one clip, so around the window the noise must survive even where the
    // quad reaches beyond it.
    backend.clear(window, background);
    backend.drawQuads(window, std::span(&quad, 1));
    backend.finishFrame();
    EXPECT_EQ(drawn.rgba, reference.rgba) << c.what;
  }
}

}  // namespace
