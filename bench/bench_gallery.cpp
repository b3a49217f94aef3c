// The gallery with 2000 photos of 1080 x 1080: main-thread time of each frame
// from entry until the newest photo is on screen, and while paging 50 photos
// forward at the slide pace (frames stepped at 60 per second of real time, so
// the decoder has the time it would have); beside it, the peer: decoding each
// photo on the main thread at the start of its slide. Then the resident
// memory after paging through 20 and through all 2000 photos (at a small
// screen, without the real-time pace, so it ends in about a minute).
// Prints its figures; run it on a quiet machine, several times.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/core/app_context.h"
#include "app/gallery/kontrola_galerije.h"
#include "app/scene/scene_entry.h"
#include "engine/assets/image_decoder.h"
#include "engine/assets/png_codec.h"
#include "engine/runtime/engine.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPhotos = 2000;
constexpr double kFrame = 1.0 / 60;

std::string writePhotos(const std::filesystem::path& data) {
  engine::Image image(1080, 1080);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 7 + y);
      p[1] = static_cast<std::uint8_t>(y * 3 ^ x);
      p[2] = static_cast<std::uint8_t>((x * y) >> 6);
      p[3] = 255;
    }
  std::vector<std::uint8_t> png = engine::encodePng(image);
  std::filesystem::create_directories(data / "Vistora");
  for (int i = 0; i < kPhotos; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "Photo0%012lld.png", 260000000000LL + i);
    std::ofstream(data / "Vistora" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  return std::string(reinterpret_cast<const char*>(png.data()), png.size());
}

long residentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

struct Session {
  std::unique_ptr<engine::Engine> engine;
  kontrolaGalerije* gallery = nullptr;
  Session(const std::filesystem::path& data, int width, int height) {
    engine::EngineOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    options.dataDirectory = data.string();
    options.assetRoots = {VISTORA_SOURCE_DIR "/assets"};
    options.logToStderr = false;
    engine = std::make_unique<engine::Engine>(options, engine::EngineBackends{});
    buildScene(*engine);
    for (int i = 0; i < 3; ++i) engine->step(kFrame);
    gallery = engine->scene().findByPath("/Galerija/EkranGalerije")->getComponent<kontrolaGalerije>();
    engine->scene().findByPath("/Galerija")->setActive(true);
  }
  // One frame; its main-thread time in ms; with `pace`, sleeps out the rest of 1/60 s.
  double step(bool pace) {
    auto start = Clock::now();
    engine->step(kFrame);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (pace && ms < kFrame * 1000)
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(kFrame * 1000 - ms));
    return ms;
  }
  bool shown() const { return gallery->mat_slike->mainTexture != nullptr && !gallery->animacija_ukljucena; }
};

void report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  long over = std::count_if(ms.begin(), ms.end(), [](double m) { return m > kFrame * 1000; });
  std::printf("%-44s frames %4zu  median %6.2f ms  p99 %6.2f ms  max %6.2f ms  over 1/60 s: %ld\n", what, ms.size(),
              ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back(), over);
}

}  // namespace

int main() {
  auto data = std::filesystem::temp_directory_path() / "vistora-bench-gallery";
  std::filesystem::remove_all(data);
  std::string png = writePhotos(data);

  {
    Session s(data, 1080, 1920);
    std::vector<double> entry;
    while (!s.shown() && entry.size() < 600) entry.push_back(s.step(true));
    report("entry until the newest photo is shown", entry);
    std::vector<double> paging, peer;
    for (int page = 0; page < 50; ++page) {
      // The peer's extra main-thread work at the start of each slide.
      auto start = Clock::now();
      engine::Log log(4, false);
      auto image = engine::decodeImage({reinterpret_cast<const std::uint8_t*>(png.data()), png.size()}, "peer", log);
      double decodeMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      s.gallery->Sledeca_slika(1);
      double first = s.step(true);
      paging.push_back(first);
      peer.push_back(first + decodeMs);
      while (s.gallery->animacija_ukljucena) paging.push_back(s.step(true));
    }
    report("paging 50 forward (decode on the worker)", paging);
    report("first frame of each slide, decode on main", peer);
  }

  Session s(data, 270, 480);
  auto pageThrough = [&](int pages) {
    for (int page = 0; page < pages; ++page) {
      s.gallery->Sledeca_slika(1);
      while (s.gallery->animacija_ukljucena || !s.gallery->mat_slike->mainTexture) s.step(false);
    }
  };
  while (!s.shown()) s.step(false);
  pageThrough(20);
  long after20 = residentKilobytes();
  pageThrough(kPhotos - 20);
  long after2000 = residentKilobytes();
  std::printf("resident memory after 20 photos %ld kB, after %d photos %ld kB (difference %ld kB)\n", after20, kPhotos,
              after2000, after2000 - after20);
  std::filesystem::remove_all(data);
  return 0;
}
