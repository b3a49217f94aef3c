#pragma once
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/core/podesavanja.h"
#include "app/gallery/kontrola_galerije.h"
#include "app/scene/scene_entry.h"
#include "engine/assets/png_codec.h"
#include "engine/devices/recording_native_side.h"
#include "engine/platform/file_system.h"
#include "tests/app/app_fixture.h"

namespace gallery_testing {

// The app's scene with photos in its photo folder; the gallery opened as a
// capture opens it.
class GalleryFixture : public app_testing::AppFixture {
 protected:
  // A 9:16 screen small enough that the sanitizer build renders it quickly.
  void launchApp(int width = 360, int height = 640) {
    startEngine(width, height);
    buildScene(*engine);
    frames(2);
  }
  std::string photoFolder() { return engine->dataDirectory() + podesavanja().ime_foldera; }
  // A photo of one colour; names are "Photo0" + the given time stamp + ".png".
  std::string writePhoto(const std::string& stamp, int width = 64, int height = 64, std::uint8_t red = 200) {
    engine::Image image(width, height);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
      image.rgba[i] = red;
      image.rgba[i + 3] = 255;
    }
    std::vector<std::uint8_t> png = engine::encodePng(image);
    std::string path = photoFolder() + "/Photo0" + stamp + ".png";
    engine->files().createDirectories(photoFolder());
    engine->files().writeFileAtomic(path, {reinterpret_cast<const char*>(png.data()), png.size()});
    return path;
  }
  void open(Podesavanja::UlazUGaleriju entry = Podesavanja::UlazUGaleriju::ulazIzSlikanjaKamere) {
    podesavanja().myUlazUGaleriju = entry;
    podesavanja().trenutni_prelaz = Podesavanja::Prelazi_Iz_Ekrana_U_Ekran::iz_kamere_u_share;
    object("/Galerija").setActive(true);
  }
  // Frames (with a little real time for the decoder) until `done` holds;
  // false when it never does.
  template <class Done>
  bool framesUntil(Done done, int most = 600) {
    for (int i = 0; i < most; ++i) {
      if (done()) return true;
      frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  bool shows(const std::string& path) {
    return framesUntil([&] { return gallery().prikazana_putanja == path && gallery().mat_slike->mainTexture; });
  }
  kontrolaGalerije& gallery() { return *object("/Galerija/EkranGalerije").getComponent<kontrolaGalerije>(); }
  engine::SceneObject& object(const char* path) { return *scene().findByPath(path); }
  // The arguments of every call of `function` so far.
  std::vector<std::vector<std::string>> callsOf(const std::string& function) {
    std::vector<std::vector<std::string>> out;
    for (const auto& call : dynamic_cast<engine::RecordingNativeSide&>(engine->native()).calls())
      if (call.function == function) out.push_back(engine::nativeArgTexts(call.args));
    return out;
  }
};

}  // namespace gallery_testing
