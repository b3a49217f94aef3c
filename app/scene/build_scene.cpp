// The app's one scene: the long-lived objects first (global state, sounds,
// the hub, the gift-icon keeper, the title animator), then the cameras, the
// screens and the dialogs. The app opens on the home screen.
#include <algorithm>
#include <string>
#include <vector>

#include "app/camera/kontrola_kamere.h"
#include "app/camera/screen_shot.h"
#include "app/core/app_context.h"
#include "app/core/komunikacija.h"
#include "app/core/kratka_poruka.h"
#include "app/core/notifikacije.h"
#include "app/core/podesavanja.h"
#include "app/core/zvuci.h"
#include "app/crop/kontrola_crop_ekran.h"
#include "app/dialogs/kontrola_pokloncica.h"
#include "app/effects/kontrola_efekata.h"
#include "app/gallery/kontrola_galerije.h"
#include "app/home/kontrola_pocetni_ekran.h"
#include "app/picture/kontrola_kamere_za_sliku.h"
#include "app/protocol/protocol.h"
#include "app/scene/camera_screen.h"
#include "app/scene/crop_screen.h"
#include "app/scene/gallery_screen.h"
#include "app/scene/home_screen.h"
#include "app/scene/hub_objects.h"
#include "app/scene/picture_screen.h"
#include "app/scene/rate_dialogs.h"
#include "app/scene/scene_entry.h"
#include "app/scene/scene_parts.h"
#include "app/scene/settings_screen.h"
#include "app/scene/text_catalogue.h"
#include "app/scene/title_animation.h"
#include "app/settings/kontrola_settings.h"
#include "engine/assets/asset_cache.h"
#include "engine/devices/wav_reader.h"
#include "engine/graphics/camera.h"
#include "engine/platform/file_system.h"
#include "engine/runtime/audio_source.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

void addSounds(Engine& engine) {
  SceneObject& holder = engine.scene().createObject("Zvuci");
  Zvuci& zvuci = holder.addComponent<Zvuci>();
  for (const char* file : {"Sounds/klik.wav", "Sounds/okidac.wav", "Sounds/efekat_klik.wav", "Sounds/shuffle.wav"}) {
    AudioClipPtr clip;
    if (auto bytes = engine.assets().text(file))
      if (auto read =
              readWav({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, file, engine.log()))
        clip = std::make_shared<const AudioClip>(std::move(*read));
    // Added even when the file is missing or unreadable, with an empty clip, so that each later
    // sound keeps its position in zvuci_sve.
    zvuci.zvuci_sve.push_back(&holder.addComponent<AudioSource>(clip));
  }
}

// The short line that tells the user what did not happen, over every screen.
void addNotice(Engine& engine) {
  SceneObject& holder = engine.scene().createObject("KratkaPoruka");
  KratkaPoruka& poruka = holder.addComponent<KratkaPoruka>();
  poruka.tekst = &scene_parts::addText(engine, holder, "Tekst", "", {0, 0.8f, -9}, 0.3f);
}

// The photo folder's file names, for the dump.
void addPhotoFolderToDump(Engine& engine, const AppContext& app) {
  // The section is kept and run later, so it captures references, and both the engine and the app
  // context must outlive it. The folder is read at the time of the dump, not now.
  engine.addDumpSection("photoFolder", [&engine, &app](FieldVisitor& v) {
    std::string folder = engine.dataDirectory() + app.podesavanja.ime_foldera;
    std::vector<std::string> names;
    // A folder that is missing or cannot be listed gives an empty list, and the dump goes on.
    if (engine.files().isDirectory(folder))
      if (auto listing = engine.files().list(folder)) names = std::move(*listing);
    // Sorted so that the same files give the same dump whatever order the file system lists them
    // in.
    std::sort(names.begin(), names.end());
    v.field("path", folder);
    v.field("files", names);
  });
}

}  // namespace

// Creates the objects first and connects them afterwards, since the screens point at each other
// and no order of creation could give each one its pointers at once. Two things are held back
// until their data is in place: the gift keeper and the home screen.
void buildScene(Engine& engine, const SceneOptions& options) {
  Scene& scene = engine.scene();
  AppContext& app = appContext(scene);
  for (std::string_view later : protocol::message::kLandsLater) scene.expectLater(later);
  scene.createObject("Podesavanja").addComponent<PokretanjePodesavanja>();
  engine.addDumpSection("Podesavanja", [&app](FieldVisitor& v) { app.podesavanja.describeFields(v); });
  addPhotoFolderToDump(engine, app);
  addSounds(engine);
  buildTitleAnimation(engine);
  Komunikacija& hub = buildHubObjects(engine);
  // After the hub: objects go in the order they were made, and the closing hub schedules through it.
  scene.createObject(protocol::object::kReminders).addComponent<Notifikacije>();
  // Woken once its icons are known.
  SceneObject& giftKeeper = scene.createObject(protocol::object::kGifts);
  // Switched off before the component is added; on an active object it could wake while pokloni is
  // still empty.
  giftKeeper.setActive(false);
  kontrolaPokloncica& pokloni = giftKeeper.addComponent<kontrolaPokloncica>();

  // With an empty culling mask this camera draws no object and only lays down the dark background,
  // over which the other cameras draw.
  Camera& background = scene_parts::addCamera(engine, "Pozadina", -1);
  background.cullingMask = 0;
  background.background = {0.07f, 0.07f, 0.09f, 1};
  Camera& main = scene_parts::addCamera(engine, "Main Camera", 1);
  // Each set bit is a layer to draw, so inverting the three bits makes this camera draw every
  // layer except the preview, the vignettes and the strip.
  main.cullingMask =
      ~((1u << scene_parts::kPreviewLayer) | (1u << scene_parts::kVignetteLayer) | (1u << scene_parts::kStripLayer));
  // Clearing would wipe out what the cameras before it have drawn.
  main.clearMode = ClearMode::Nothing;

  addNotice(engine);
  if (options.developerKeys) scene.createObject("ScreenShot").addComponent<ScreenShot>();
  kontrolaKamere& camera = buildCameraScreen(engine);
  kontrolaSettings& settings = buildSettingsScreen(engine, {options.callerIdSettings});
  kontrolaPocetniEkran& home = buildHomeScreen(engine);
  kontrolaCropEkran& crop = buildCropScreen(engine);
  // The looks component may be absent, in which case the picture screen gets an empty list of
  // vignettes. Otherwise it is given the camera screen's own vignette objects, not a second set.
  kontrolaEfekata* cameraLooks = camera.kontrola_efekata->getComponent<kontrolaEfekata>();
  kontrolaKamereZaSlikuIzGalerijeUredjaja& picture =
      buildPictureScreen(engine, {{camera.KameraSaEfektima, camera.SlikaPrava, camera.finalalnaSlikaMat},
                                  cameraLooks ? cameraLooks->vinjete : std::vector<SceneObject*>{}});
  RateDialogs dialogs = buildRateDialogs(engine);

  // These objects are switched on together to enter the camera screen. The vignette camera is
  // looked up by name, so it must exist before this line.
  std::vector<SceneObject*> cameraObjects{&camera.object(), &camera.KameraSaEfektima->object(),
                                          scene.find("KameraZaVinjete")};
  camera.pocetniEkran = home.PocetniEkran;
  camera.skripta_pocetni_ekran = &home.object();
  camera.HolderSettings = settings.object().parent();

  // Settings can be opened from the camera or from a picture, so it holds a controller and a list
  // of objects for each way back; the picture's pair is set further down.
  settings.kontrolerKamere = &camera.object();
  settings.objekti_koji_treba_da_se_ukljuce_ulaz_iz_kamere = cameraObjects;

  home.RateDijalog_1 = dialogs.first;
  home.objekti_koji_se_ukljucuju_za_kameru = cameraObjects;
  // The preview quad and its cameras belong to the camera, crop and picture-effects screens alike.
  std::vector<SceneObject*> pictureObjects{&picture.object(), &camera.KameraSaEfektima->object(),
                                           scene.find("KameraZaVinjete")};
  // Unlike the other two lists, the one for cropping leaves out the vignette camera.
  home.objekti_koji_se_ukljucuju_za_crop = {&crop.object(), &camera.KameraSaEfektima->object()};
  home.objekti_koji_se_ukljucuju_za_galeriju = pictureObjects;
  // The crop screen gets the camera screen's quad, material and camera, but the looks component of
  // the picture screen.
  crop.skripta_pocetni_ekran = &home.object();
  crop.finalalnaSlikaMat = camera.finalalnaSlikaMat;
  crop.SlikaPrava = camera.SlikaPrava;
  crop.KameraSaEfektima = camera.KameraSaEfektima;
  crop.skripta_kontrola_efekata = picture.kontrola_efekata->getComponent<kontrolaEfekata>();
  picture.skripta_pocetni_ekran = &home.object();
  picture.HolderSettings = settings.object().parent();
  settings.kontrolerKamereZaSlikuIzGalerije = &picture.object();
  settings.objekti_koji_treba_da_se_ukljuce_ulaz_iz_galerije_uredjaja = pictureObjects;
  // The settings window is the parent of the object that carries its component, so the parent is
  // listed here, beside the two dialogs.
  home.prozori_preko_ekrana = {settings.object().parent(), dialogs.first, dialogs.second};

  hub.HolderKamera = &camera.object();
  hub.PocetniEkran = home.PocetniEkran;
  // Built after the other screens because it takes its references to the camera and home screens
  // at construction. The camera and the picture screen therefore get their pointer to the gallery
  // only afterwards.
  kontrolaGalerije& gallery = buildGalleryScreen(
      engine, GalleryRefs{cameraObjects, &camera.object(), camera.kontrola_efekata, home.PocetniEkran});
  camera.Galerija = gallery.object().parent();
  picture.Galerija = gallery.object().parent();
  gallery.kontrolerKamereZaSlikuIzGalerije = &picture.object();
  gallery.objekti_koji_treba_da_se_ukljuce_ulaz_iz_galerije_uredjaja = pictureObjects;
  hub.kontrola_share_menija = &gallery.object();
  hub.kontrolaPocetniEkran = &home.object();
  hub.RateDijalog_1 = dialogs.first;

  // Only direct children of the home screen named "poklon" are collected; an icon nested deeper or
  // named otherwise would be missed.
  for (const auto& child : home.PocetniEkran->children())
    if (child->name() == "poklon") pokloni.pokloni.push_back(child.get());
  // The list of icons is complete, so the keeper may wake now.
  giftKeeper.setActive(true);
  buildTextCatalogue(engine, options.developerKeys);

  // Left until the end, so that whatever wakes with the home screen finds the pointers and lists
  // above already set.
  home.PocetniEkran->setActive(true);
}
