// The app's one scene: the long-lived objects first (global state, sounds),
// then the cameras and the screens. The app opens on the camera screen.
#include "app/core/app_context.h"
#include "app/core/komunikacija.h"
#include "app/core/podesavanja.h"
#include "app/protocol/protocol.h"
#include "app/core/zvuci.h"
#include "app/scene/camera_screen.h"
#include "app/scene/crop_square.h"
#include "app/scene/hub_objects.h"
#include "app/scene/scene_parts.h"
#include "app/camera/kontrola_kamere.h"
#include "engine/assets/asset_cache.h"
#include "engine/devices/wav_reader.h"
#include "engine/graphics/camera.h"
#include "engine/runtime/audio_source.h"
#include "engine/runtime/engine.h"
#include "app/scene/scene_entry.h"

using namespace engine;

namespace {

void addSounds(Engine& engine) {
  SceneObject& holder = engine.scene().createObject("Zvuci");
  Zvuci& zvuci = holder.addComponent<Zvuci>();
  for (const char* file : {"Sounds/klik.wav", "Sounds/okidac.wav", "Sounds/efekat_klik.wav", "Sounds/shuffle.wav"}) {
    AudioClipPtr clip;
    if (auto bytes = engine.assets().text(file))
      if (auto read = readWav({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, file, engine.log()))
        clip = std::make_shared<const AudioClip>(std::move(*read));
    zvuci.zvuci_sve.push_back(&holder.addComponent<AudioSource>(clip));
  }
}

}  // namespace

void buildScene(Engine& engine) {
  Scene& scene = engine.scene();
  AppContext& app = appContext(scene);
  for (std::string_view later : protocol::message::kLandsLater) scene.expectLater(later);
  scene.createObject("Podesavanja").addComponent<PokretanjePodesavanja>();
  engine.addDumpSection("Podesavanja", [&app](FieldVisitor& v) { app.podesavanja.describeFields(v); });
  addSounds(engine);
  Komunikacija& hub = buildHubObjects(engine);

  Camera& background = scene_parts::addCamera(engine, "Pozadina", -1);
  background.cullingMask = 0;
  background.background = {0.07f, 0.07f, 0.09f, 1};
  Camera& main = scene_parts::addCamera(engine, "Main Camera", 1);
  main.cullingMask = ~((1u << scene_parts::kPreviewLayer) | (1u << 9));
  main.clearMode = ClearMode::Nothing;

  kontrolaKamere& camera = buildCameraScreen(engine);
  buildCropSquare(engine);
  hub.HolderKamera = &camera.object();
  app.podesavanja.trenutnoStanjeAplikacije = Podesavanja::StanjeAplikacije::Kamera;
  camera.object().setActive(true);
}
