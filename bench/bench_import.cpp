// Importing a picture, measured in one run:
//  - pick to shown: a 4000 x 3000 JPEG sent in as another app would, from the
//    message to the frame that shows it in the crop square, every frame
//    stepped a millisecond apart and timed (the read and the reduced decode
//    run off the main thread), against the same picture decoded at full size by turbojpeg and
//    box-averaged down to the same working size on the main thread; in
//    interleaved rounds, median and spread;
//  - the decode alone at each DCT scale against the same peer, which shows
//    the floor that entropy decoding (the same at every scale) sets;
//  - `bench_import --rss`: the peak RSS that an 8000 x 6000 JPEG adds to the
//    idle app, against the bytes of its working image;
//  - `bench_import --still SECONDS`: the picture-effects screen at 1080 x 1920
//    paced at 60 frames a second with nothing changing, and the share of one
//    core its main thread and workers use.
#include <sys/resource.h>
#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/crop/kontrola_crop_ekran.h"
#include "app/protocol/protocol.h"
#include "app/scene/scene_entry.h"
#include "engine/assets/jpeg_codec.h"
#include "engine/assets/reduced_decode.h"
#include "engine/core/background_worker.h"
#include "engine/devices/input_state.h"
#include "engine/grading/grade_kernel.h"
#include "engine/graphics/material.h"
#include "engine/render/span_ops.h"
#include "engine/runtime/engine.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// A photograph-like picture: smooth ramps with fine noise, so the JPEG has
// the entropy of a real photo rather than of a flat test card.
std::vector<unsigned char> photoJpeg(int w, int h) {
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
  std::uint32_t seed = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      int noise = static_cast<int>(seed >> 28) - 8;
      unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
      p[0] = static_cast<unsigned char>(std::clamp(255 * x / w + noise, 0, 255));
      p[1] = static_cast<unsigned char>(std::clamp(255 * y / h + noise, 0, 255));
      p[2] = static_cast<unsigned char>(std::clamp(128 + ((x / 97 + y / 89) % 2) * 60 + noise, 0, 255));
    }
  tjhandle c = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  tjCompress2(c, rgb.data(), w, 0, h, TJPF_RGB, &out, &size, TJSAMP_420, 90, 0);
  std::vector<unsigned char> file(out, out + size);
  tjFree(out);
  tjDestroy(c);
  return file;
}

void write(const fs::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Area averaging to w x h (each target pixel the mean of the source pixels it covers).
engine::Image boxDown(const engine::Image& src, int w, int h) {
  engine::Image dst(w, h);
  for (int y = 0; y < h; ++y) {
    const int y0 = y * src.height / h, y1 = std::max(y0 + 1, (y + 1) * src.height / h);
    for (int x = 0; x < w; ++x) {
      const int x0 = x * src.width / w, x1 = std::max(x0 + 1, (x + 1) * src.width / w);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += src.pixel(sx, sy)[c];
      const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 4; ++c) dst.pixel(x, y)[c] = static_cast<std::uint8_t>(sum[c] / n);
    }
  }
  return dst;
}

struct App {
  fs::path dataDir;
  std::unique_ptr<engine::Engine> engine;
  kontrolaCropEkran* crop = nullptr;

  explicit App(const char* name) : dataDir(fs::temp_directory_path() / name) {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    engine::EngineOptions options;
    options.screenWidth = 1080;
    options.screenHeight = 1920;
    options.dataDirectory = dataDir.string();
    options.assetRoots = {VISTORA_SOURCE_DIR "/assets"};
    options.logToStderr = false;
    engine = std::make_unique<engine::Engine>(options, engine::EngineBackends{});
    buildScene(*engine);
    for (int i = 0; i < 10; ++i) engine->step(1.0 / 60);
    crop = engine->scene().findByPath("/HolderCrop")->getComponent<kontrolaCropEkran>();
  }
  ~App() {
    engine.reset();
    fs::remove_all(dataDir);
  }
  // From the picture sent in to the frame that shows it; each frame's main-thread time.
  // Frames start a millisecond apart: a display would pace them further apart still,
  // leaving the cores to the load, and a finer pace keeps the figure from being rounded
  // up to a display frame. A frame that shows only the loader takes microseconds, so
  // the wait is bounded by time.
  std::vector<double> open(const fs::path& picture) {
    std::vector<double> frames;
    const auto giveUp = Clock::now() + std::chrono::seconds(10);
    engine->scene()
        .find(protocol::object::kHub)
        ->sendMessage(protocol::callback::IzIntentaNekeDrugeAplikacije, picture.string());
    do {
      auto t0 = Clock::now();
      engine->step(1.0 / 60);
      frames.push_back(ms(Clock::now() - t0));
      std::this_thread::sleep_until(t0 + std::chrono::milliseconds(1));
    } while ((crop->ucitava() || !crop->object().activeInScene()) && Clock::now() < giveUp);
    return frames;
  }
  void home() {
    engine->input().pressKey("back");
    engine->step(1.0 / 60);
    engine->input().releaseKey("back");
    for (int i = 0; i < 5; ++i) engine->step(1.0 / 60);
  }
};

long statusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  return -1;
}

int rssRun() {
  App app("vistora-bench-import-rss");
  const fs::path picture = app.dataDir / "big.jpg";
  write(picture, photoJpeg(8000, 6000));
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
  const long idle = statusKb("VmHWM:");
  app.open(picture);
  app.engine->background().waitIdle();
  const long peak = statusKb("VmHWM:");
  const long working = 4L * app.crop->sirina_slike * app.crop->visina_slike;  // not the working size: see below
  const engine::TexturePtr& shown = app.crop->finalalnaSlikaMat->mainTexture;
  const long workingBytes = shown ? 4L * shown->width() * shown->height() : 0;
  std::printf(
      "8000x6000 JPEG (%.1f MB file): working image %dx%d = %.1f MB (full size would be %.1f MB); peak RSS above the "
      "idle app %.1f MB = %.2fx the working image\n",
      fs::file_size(picture) / 1e6, shown ? shown->width() : 0, shown ? shown->height() : 0, workingBytes / 1e6,
      working / 1e6, (peak - idle) / 1e3, workingBytes ? (peak - idle) * 1e3 / workingBytes : 0.0);
  return 0;
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int stillRun(double seconds) {
  App app("vistora-bench-import-still");
  const fs::path picture = app.dataDir / "picture.jpg";
  write(picture, photoJpeg(4000, 3000));
  app.open(picture);
  app.engine->input().pressKey("c");
  app.engine->step(1.0 / 60);
  app.engine->input().releaseKey("c");
  for (int i = 0; i < 120; ++i) app.engine->step(1.0 / 60);  // the caption has faded, the strip rests
  const auto frame = std::chrono::microseconds(16667);
  const double cpu0 = cpuSeconds();
  const auto start = Clock::now();
  auto next = start;
  int frames = 0;
  while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
    app.engine->step(1.0 / 60);
    ++frames;
    next += frame;
    std::this_thread::sleep_until(next);
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("picture-effects screen, nothing changing: %d frames in %.1f s, %.1f %% of one core\n", frames, wall,
              100 * (cpuSeconds() - cpu0) / wall);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--rss") == 0) return rssRun();
  if (argc == 3 && std::strcmp(argv[1], "--still") == 0) return stillRun(std::atof(argv[2]));
  std::printf("raster target %s, grade target %s\n", engine::raster::rasterTargetName(), engine::gradeTargetName());
  App app("vistora-bench-import");
  const fs::path picture = app.dataDir / "picture.jpg";
  const std::vector<unsigned char> bytes = photoJpeg(4000, 3000);
  write(picture, bytes);
  const int rounds = 9;
  std::vector<double> ours, peer, ratio, worst, decodeAlone, framesTaken;
  const int scales[] = {1, 2, 4, 8};
  std::vector<double> atScale[4];
  tjhandle turbo = tjInitDecompress();
  std::vector<unsigned char> scaledPixels(4u * 4000 * 3000);
  for (int r = 0; r < rounds; ++r) {
    auto t0 = Clock::now();
    std::vector<double> frames = app.open(picture);
    const double o = ms(Clock::now() - t0);
    worst.push_back(*std::max_element(frames.begin(), frames.end()));
    const engine::TexturePtr& shown = app.crop->finalalnaSlikaMat->mainTexture;
    if (!shown) {
      std::fprintf(stderr, "the picture was not shown within 10 s\n");
      return 1;
    }
    const int w = shown->width(), h = shown->height();
    app.home();

    engine::Log log(8, false);
    t0 = Clock::now();
    std::ifstream in(picture, std::ios::binary);
    std::vector<std::uint8_t> read((std::istreambuf_iterator<char>(in)), {});
    // The full decoder refuses 16 Mpx and more; 12 Mpx passes.
    std::optional<engine::Image> full = engine::decodeJpeg(read, "picture.jpg", log);
    engine::Image down = boxDown(*full, w, h);
    const double p = ms(Clock::now() - t0);
    t0 = Clock::now();
    engine::decodeImageReduced(read, "picture.jpg", log, {1080, 4096});
    decodeAlone.push_back(ms(Clock::now() - t0));
    framesTaken.push_back(static_cast<double>(frames.size()));
    for (int i = 0; i < 4; ++i) {
      const tjscalingfactor factor{scales[i], 8};
      t0 = Clock::now();
      tjDecompress2(turbo, read.data(), read.size(), scaledPixels.data(), TJSCALED(4000, factor), 0,
                    TJSCALED(3000, factor), TJPF_RGBA, 0);
      atScale[i].push_back(ms(Clock::now() - t0) / p);
    }
    ours.push_back(o);
    peer.push_back(p);
    ratio.push_back(o / p);
  }
  std::printf(
      "4000x3000 JPEG, pick to shown: ours %.1f ms (worst main-thread frame %.2f ms, median of rounds), full decode + "
      "box downscale on the main thread %.1f ms; ratio %.3f (range %.3f-%.3f), %d interleaved rounds\n",
      median(ours), median(worst), median(peer), median(ratio), *std::min_element(ratio.begin(), ratio.end()),
      *std::max_element(ratio.begin(), ratio.end()), rounds);
  std::printf(
      "of ours: the reduced decode alone %.1f ms, %.0f frames stepped from the pick to the frame that shows it\n",
      median(decodeAlone), median(framesTaken));
  std::printf("the decode alone, against the same peer:");
  for (int i = 0; i < 4; ++i) std::printf(" %d/8 %.3f", scales[i], median(atScale[i]));
  std::printf("\n");
  tjDestroy(turbo);
  return 0;
}
