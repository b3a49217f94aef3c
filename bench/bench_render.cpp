// One portrait frame as the app draws it: a full-window camera picture, 30
// small textured UI quads with alpha and ten text meshes' worth of glyphs, on
// one thread and on every core. A plain memcpy of the framebuffer is the
// floor; the "vs_memcpy" counter is the frame time over the memcpy time.
// Camera pictures: "exact" is 1080x1920 drawn 1:1, "mirrored" the same
// flipped (a front camera), "scaled" a 720x1280 frame stretched bilinearly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/thread_pool.h"
#include "engine/render/particle_random.h"
#include "engine/render/rasterizer.h"
#include "engine/text/system_fonts.h"
#include "engine/text/text_system.h"

namespace {

using namespace engine;

constexpr int kWidth = 1080, kHeight = 1920;
enum CameraPicture { kExact, kMirrored, kScaled };

std::shared_ptr<Texture> noiseTexture(int w, int h, bool roundAlpha) {
  ParticleRandom random(5);
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = image.pixel(x, y);
      p[0] = std::uint8_t(x * 255 / w), p[1] = std::uint8_t(y * 255 / h), p[2] = std::uint8_t(random.next());
      // A round icon: opaque inside, soft edge, clear outside.
      const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
      p[3] = roundAlpha ? std::uint8_t(255 * clamp01((0.5f - std::sqrt(dx * dx + dy * dy)) * 20)) : 255;
    }
  return std::make_shared<Texture>(std::move(image), nullptr);
}

DrawQuad rect(Rect where, Rect uv, const Texture* texture, Color tint, BlendMode blend) {
  DrawQuad q;
  const float x0 = where.x, y0 = where.y, x1 = where.x + where.width, y1 = where.y + where.height;
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  q.corners[0] = {x0, y0}, q.corners[1] = {x1, y0}, q.corners[2] = {x1, y1}, q.corners[3] = {x0, y1};
  q.uv[0] = {u0, v0}, q.uv[1] = {u1, v0}, q.uv[2] = {u1, v1}, q.uv[3] = {u0, v1};
  q.texture = texture;
  q.tint = tint;
  q.blend = blend;
  return q;
}

struct FrameScene {
  explicit FrameScene(CameraPicture picture) {
    camera = picture == kScaled ? noiseTexture(720, 1280, false) : noiseTexture(kWidth, kHeight, false);
    icon = noiseTexture(128, 128, true);
    Rect screen{0, 0, kWidth, kHeight};
    if (picture == kMirrored) screen = {kWidth, 0, -kWidth, kHeight};
    quads.push_back(rect(screen, {0, 0, 1, 1}, camera.get(), Color::white(), BlendMode::Opaque));
    for (int i = 0; i < 30; ++i) {
      // Buttons at their own size and a little scaled, along the bottom and sides.
      const float size = i % 3 == 0 ? 128 : 96 + 8 * (i % 4);
      const float x = 20 + (i % 6) * 175, y = 40 + (i / 6) * 330;
      quads.push_back(rect({x, y, size, size}, {0, 0, 1, 1}, icon.get(), {1, 1, 1, 0.9f}, BlendMode::Alpha));
    }
    TextSystem text(log, makeSystemFontProvider());
    const char* lines[] = {
        "Vistora", "Settings", "Gallery",      "Self-timer 3 s", "Share photo", "Rate us\nfive stars",
        "BlueDay", "Noir",     "Vintage look", "12:45"};
    for (int i = 0; i < 10; ++i) {
      TextStyle style;
      style.pixelSize = 28 + 4 * (i % 5);
      style.anchor = TextAnchor::MiddleCenter;
      const TextLayout laidOut = text.layout(lines[i], style);
      const Vec2 at{540, 300 + 150.0f * i};
      for (const GlyphQuad& g : laidOut.glyphs) {
        atlasPages.push_back(g.texture);
        quads.push_back(rect({at.x + g.position.x, at.y + g.position.y, g.position.width, g.position.height}, g.uv,
                             g.texture.get(), {1, 0.9f, 0.2f, 1}, BlendMode::Alpha));
        ++glyphs;
      }
    }
  }

  Log log{16, false};
  std::shared_ptr<Texture> camera, icon;
  std::vector<TexturePtr> atlasPages;  // keeps the glyph pages alive after the text system is gone
  std::vector<DrawQuad> quads;
  int glyphs = 0;
};

// The mean time of one memcpy of the framebuffer, as BM_MemcpyFramebuffer measures it.
double memcpySeconds(const Image& from, Image& to) {
  constexpr int kCopies = 50;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kCopies; ++i) {
    std::memcpy(to.rgba.data(), from.rgba.data(), from.rgba.size());
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kCopies;
}

void BM_Frame(benchmark::State& state) {
  const auto picture = static_cast<CameraPicture>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  FrameScene scene(picture);
  ThreadPool pool(threads);
  Rasterizer rasterizer(scene.log);
  Image framebuffer(kWidth, kHeight), copy(kWidth, kHeight);

  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    rasterizer.drawQuads(framebuffer, {0, 0, kWidth, kHeight}, scene.quads, pool);
    benchmark::DoNotOptimize(framebuffer.rgba.data());
  }
  const double frame =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / double(state.iterations());
  state.counters["quads"] = double(scene.quads.size());
  state.counters["glyphs"] = scene.glyphs;
  state.counters["vs_memcpy"] = frame / memcpySeconds(framebuffer, copy);
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(framebuffer.byteSize()));
}

void frameArguments(benchmark::internal::Benchmark* b) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int picture : {kExact, kMirrored, kScaled})
    for (int threads : {1, cores}) b->Args({picture, threads});
  b->ArgNames({"picture", "threads"})->UseRealTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_Frame)->Apply(frameArguments);

void BM_MemcpyFramebuffer(benchmark::State& state) {
  Image from(kWidth, kHeight), to(kWidth, kHeight);
  std::fill(from.rgba.begin(), from.rgba.end(), 7);
  for (auto _ : state) {
    std::memcpy(to.rgba.data(), from.rgba.data(), from.rgba.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(from.byteSize()));
}
BENCHMARK(BM_MemcpyFramebuffer)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
