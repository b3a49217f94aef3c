// A photo from the camera screen at 1080 x 1920, measured two ways in the
// same run, in interleaved rounds:
//  - in the app: every frame's main-thread time from the tap to the photo
//    being stored (the capture routine with its fixed waits stepped at 60 fps),
//    and the work of the capture itself: the cut from memory and the encoding
//    and writing on the background worker;
//  - the same pipeline done naively on one thread: the whole screen encoded at
//    zlib's default level and written, read back and decoded through the
//    generic decoder, cut, encoded again at the default level and written.
// `bench_capture --captures N` instead takes N photos in one run and prints
// the peak RSS after 50 and after N.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/camera/kontrola_kamere.h"
#include "app/protocol/protocol.h"
#include "app/scene/scene_entry.h"
#include "engine/assets/image_decoder.h"
#include "engine/assets/image_ops.h"
#include "engine/assets/png_codec.h"
#include "engine/core/background_worker.h"
#include "engine/grading/grade_kernel.h"
#include "engine/graphics/camera.h"
#include "engine/platform/file_system.h"
#include "engine/render/span_ops.h"
#include "engine/runtime/engine.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
constexpr int kZlibDefault = 6;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct App {
  fs::path dataDir = fs::temp_directory_path() / "vistora-bench-capture";
  std::unique_ptr<engine::Engine> engine;
  kontrolaKamere* camera = nullptr;

  App() {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    engine::EngineOptions options;
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    options.dataDirectory = dataDir.string();
    options.assetRoots = {VISTORA_SOURCE_DIR "/assets"};
    options.logToStderr = false;
    engine = std::make_unique<engine::Engine>(options, engine::EngineBackends{});
    buildScene(*engine);
    engine->scene()
        .find(protocol::object::kHub)
        ->sendMessage(protocol::callback::ProsoPermisijuZaKameru, std::string());
    for (int i = 0; i < 30; ++i) engine->step(1.0 / 60);
    camera = engine->scene().find("HolderKamera")->getComponent<kontrolaKamere>();
  }
  ~App() {
    engine.reset();
    fs::remove_all(dataDir);
  }
  // Frames from the tap until the photo is stored; their main-thread times.
  std::vector<double> capture() {
    std::vector<double> frames;
    camera->TimerForScreenshot();
    while (camera->isRoutineRunning("ScreenApplicationShot") && frames.size() < 2000) {
      auto t0 = Clock::now();
      engine->step(1.0 / 60);
      frames.push_back(ms(Clock::now() - t0));
    }
    // The gallery is not part of the capture: come back for the next round.
    engine->scene()
        .find(protocol::object::kHub)
        ->sendMessage(protocol::callback::ProsoPermisijuZaKameru, std::string());
    for (int i = 0; i < 5; ++i) engine->step(1.0 / 60);
    return frames;
  }
  double idleFrame() {
    auto t0 = Clock::now();
    engine->step(1.0 / 60);
    return ms(Clock::now() - t0);
  }
};

// The capture's own work as the app does it, off the frame: cut, encode, write.
double oursWork(const engine::Image& screen, engine::PixelRect window, const fs::path& dir) {
  engine::Log log;
  auto t0 = Clock::now();
  auto cut = engine::readPixels(screen, window.x, window.y, window.width, window.height);
  engine::PngEncodeOptions fast;
  fast.compressionLevel = 0;
  fast.filter = engine::PngFilter::None;
  auto whole = engine::encodePng(screen, fast);
  std::ofstream(dir / "ours-screen.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(whole.data()), whole.size());
  auto photo = engine::encodePng(*cut);
  std::ofstream(dir / "ours-photo.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(photo.data()), photo.size());
  return ms(Clock::now() - t0);
}

double naiveWork(const engine::Image& screen, engine::PixelRect window, const fs::path& dir) {
  engine::Log log;
  auto t0 = Clock::now();
  engine::PngEncodeOptions slow;
  slow.compressionLevel = kZlibDefault;
  auto whole = engine::encodePng(screen, slow);
  std::ofstream(dir / "naive-screen.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(whole.data()), whole.size());
  std::ifstream in(dir / "naive-screen.png", std::ios::binary);
  std::vector<std::uint8_t> back((std::istreambuf_iterator<char>(in)), {});
  auto decoded = engine::decodeImage(back, "naive-screen.png", log);
  auto cut = engine::readPixels(*decoded, window.x, window.y, window.width, window.height);
  auto photo = engine::encodePng(*cut, slow);
  std::ofstream(dir / "naive-photo.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(photo.data()), photo.size());
  return ms(Clock::now() - t0);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

long peakRssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

int memoryRun(int captures) {
  App app;
  long after50 = -1;
  for (int i = 1; i <= captures; ++i) {
    app.capture();
    if (i == 50) after50 = peakRssKb();
  }
  app.engine->background().waitIdle();
  long afterAll = peakRssKb();
  int leftovers = 0, photos = 0;
  for (const auto& e : fs::directory_iterator(app.dataDir / "Vistora")) {
    std::string name = e.path().filename().string();
    (name.rfind("Photo0", 0) == 0 ? photos : leftovers)++;
  }
  std::printf("captures %d: photos %d, other files %d, peak RSS after 50 %ld kB, after %d %ld kB (+%ld kB)\n", captures,
              photos, leftovers, after50, captures, afterAll, afterAll - after50);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--captures") == 0) return memoryRun(std::atoi(argv[2]));
  const int rounds = 7;
  std::printf("raster target %s, grade target %s\n", engine::raster::rasterTargetName(), engine::gradeTargetName());
  App app;
  engine::PixelRect window = app.camera->KameraSaEfektima->pixelRect();
  fs::path dir = app.dataDir / "peers";
  fs::create_directories(dir);
  std::vector<double> worst, over, idle, ours, naive, ratio;
  for (int r = 0; r < rounds; ++r) {
    idle.push_back(app.idleFrame());
    std::vector<double> frames = app.capture();
    worst.push_back(*std::max_element(frames.begin(), frames.end()));
    over.push_back(
        static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double f) { return f > 1000.0 / 60; })));
    const engine::Image& screen = app.engine->framebuffer();
    double o = oursWork(screen, window, dir), n = naiveWork(screen, window, dir);
    ours.push_back(o);
    naive.push_back(n);
    ratio.push_back(o / n);
  }
  std::printf(
      "in the app: frames from tap to photo: worst %.2f ms (median of rounds; range %.2f-%.2f), frames over 1/60 s: "
      "%.0f; an idle frame %.2f ms\n",
      median(worst), *std::min_element(worst.begin(), worst.end()), *std::max_element(worst.begin(), worst.end()),
      median(over), median(idle));
  std::printf("capture work: ours %.1f ms, naive %.1f ms, ratio %.3f (range %.3f-%.3f), %d interleaved rounds\n",
              median(ours), median(naive), median(ratio), *std::min_element(ratio.begin(), ratio.end()),
              *std::max_element(ratio.begin(), ratio.end()), rounds);
  return 0;
}
