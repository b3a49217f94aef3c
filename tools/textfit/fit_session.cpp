/*
 * Runs the app's scene without a camera at one screen size, measures its texts in a language and
 * draws single screens with the overflowing ones framed. The constructor builds the scene and
 * steps it until it can be used; each later call works on that same engine. proveri sets the
 * language that snimi then draws in, so call it first and hand its findings on. snimi shows the
 * screen, fills in run-time texts, renders, and paints the frames on the finished image, not in
 * the scene.
 */
#include "tools/textfit/fit_session.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/core/app_context.h"
#include "app/localisation/spisak_tekstova.h"
#include "app/localisation/unosi.h"
#include "app/protocol/protocol.h"
#include "app/scene/scene_entry.h"
#include "app/scene/text_catalogue.h"
#include "engine/devices/camera_backends.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace textfit {

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Screen roots, each shown alone (with the dialogs over the screen they cover).
const char* const kKorenovi[] = {"PocetniEkran", "HolderSettings", "RateDijalog_1",    "RateDijalog_2",  "Crop",
                                 "HolderCrop",   "HolderKamera",   "KameraSaEfektima", "KameraZaVinjete"};

std::vector<const char*> korenoviZa(Ekran ekran) {
  switch (ekran) {
    case Ekran::Pocetni: return {"PocetniEkran"};
    case Ekran::Podesavanja:
    // Credits use the same root as settings; prikazi tells the two apart by the dialog inside it.
    case Ekran::Zasluge: return {"HolderSettings"};
    case Ekran::Ocena1: return {"PocetniEkran", "RateDijalog_1"};
    case Ekran::Ocena2: return {"PocetniEkran", "RateDijalog_2"};
    case Ekran::Isecanje: return {"Crop", "HolderCrop"};
    case Ekran::Kamera: return {"HolderKamera", "KameraSaEfektima", "KameraZaVinjete"};
  }
  // Reached only by a value outside the enumerators; an empty list makes prikazi hide each root it
  // finds.
  return {};
}

// Takes a rectangle in image pixels with y downwards. The limits are clamped to the picture, so a
// text running past an edge still gets a line along that edge.
void frame(Image& image, const Rect& px, Color color) {
  int x0 = std::max(0, int(px.x)), y0 = std::max(0, int(px.y));
  int x1 = std::min(image.width - 1, int(px.x + px.width)), y1 = std::min(image.height - 1, int(px.y + px.height));
  auto put = [&](int x, int y) {
    std::uint8_t* p = image.pixel(x, y);
    p[0] = std::uint8_t(color.r * 255), p[1] = std::uint8_t(color.g * 255), p[2] = std::uint8_t(color.b * 255);
    p[3] = 255;
  };
  // Draws three pixels thick, growing inwards. The min and max stop the lines at the opposite side
  // when the box is thinner: with rows 10 to 11, t = 2 gives rows 11 and 10, not 12 and 9.
  for (int t = 0; t < 3; ++t) {
    for (int x = x0; x <= x1; ++x) put(x, std::min(y0 + t, y1)), put(x, std::max(y1 - t, y0));
    for (int y = y0; y <= y1; ++y) put(std::min(x0 + t, x1), y), put(std::max(x1 - t, x0), y);
  }
}

}  // namespace

const char* imeEkrana(Ekran ekran) {
  switch (ekran) {
    case Ekran::Pocetni: return "home";
    case Ekran::Podesavanja: return "settings";
    case Ekran::Zasluge: return "credits";
    case Ekran::Ocena1: return "rate 1";
    case Ekran::Ocena2: return "rate 2";
    case Ekran::Isecanje: return "crop";
    case Ekran::Kamera: return "camera";
  }
  return "";
}

FitSession::FitSession(const std::string& assets, int width, int height) {
  // The process id and the size keep sessions apart, but two of the same size in one process would
  // share the folder, so let one end before the next starts.
  dataDir_ = (std::filesystem::temp_directory_path() / ("vistora-textfit-" + std::to_string(::getpid()) + "-" +
                                                        std::to_string(width) + "x" + std::to_string(height)))
                 .string();
  // Clears whatever an earlier process with the same id left behind, so the app starts without
  // stored data.
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  EngineOptions options;
  options.screenWidth = width;
  options.screenHeight = height;
  options.dataDirectory = dataDir_;
  options.assetRoots = {assets};
  // A fixed seed keeps random choices the same from run to run.
  options.seed = 1;
  options.logToStderr = false;
  EngineBackends backends;
  backends.cameras = [](const CameraBackendNeeds& needs, Log&) {
    std::string error;
    return makeCameraBackend("none", needs, error);
  };
  engine_ = std::make_unique<Engine>(std::move(options), std::move(backends));
  buildScene(*engine_);
  // Must follow buildScene, which creates the object looked up here; the result is used without a
  // null check. The steps after it let the scene act on the message.
  engine_->scene().find(protocol::object::kHub)->sendMessage(protocol::callback::ProsoPermisijuZaKameru, std::string());
  for (int i = 0; i < 3; ++i) engine_->step(kFrame);
}

FitSession::~FitSession() {
  // Members would otherwise be destroyed after this body, so the engine is ended by hand while its
  // data folder still exists.
  engine_.reset();
  std::filesystem::remove_all(dataDir_);
}

std::vector<text_fit::Prekoracenje> FitSession::proveri(int jezik) {
  return text_fit::proveriJezik(*engine_, *appContext(*engine_).katalog, jezik, runTimeTexts());
}

void FitSession::prikazi(Ekran ekran) {
  Scene& scene = engine_->scene();
  std::vector<const char*> shown = korenoviZa(ekran);
  // Sets each root on or off, so nothing of the previous screen stays visible. The string_view
  // makes the search compare characters, not pointers.
  for (const char* name : kKorenovi)
    if (SceneObject* root = scene.findByPath("/" + std::string(name)))
      root->setActive(std::find(shown.begin(), shown.end(), std::string_view(name)) != shown.end());
  // Set for each screen, not just credits, so the dialog does not stay open when settings are
  // shown next.
  if (SceneObject* dialog = scene.findByPath("/HolderSettings/Dijalog_Timer"))
    dialog->setActive(ekran == Ekran::Zasluge);
  for (int i = 0; i < 2; ++i) engine_->step(kFrame);
}

Image FitSession::snimi(Ekran ekran, const std::vector<text_fit::Prekoracenje>& nalazi) {
  // Comes before the texts are filled in: it steps the engine, and a step after them could let the
  // scene replace them.
  prikazi(ekran);
  Scene& scene = engine_->scene();
  Spisak_Tekstova& katalog = *appContext(*engine_).katalog;
  // The run-time texts at their longest: the camera's first trouble line,
  // the 9 s timer, the notice.
  auto postavi = [&](const char* putanja, int unos, int broj) {
    SceneObject* o = scene.findByPath(putanja);
    TextMesh* mesh = o ? o->getComponent<TextMesh>() : nullptr;
    if (mesh) katalog.postavi(*mesh, unos, broj);
  };
  if (ekran == Ekran::Kamera) {
    if (SceneObject* on = scene.findByPath("/HolderKamera/Interfejs_Za_Slikanje/dugme_timer/Ukljucen"))
      on->setActive(true);
    postavi("/HolderKamera/Interfejs_Za_Slikanje/dugme_timer/Ukljucen/Natpis/Tekst", unos::TrajanjeTajmera, 9);
    postavi("/HolderKamera/Poruka_Kamere/Tekst", unos::KameraNeOdgovara, 0);
    postavi("/KratkaPoruka/Tekst", unos::SnimakNijeSacuvan, 0);
  }
  Image image = engine_->renderNow();
  // This text lies outside the roots prikazi switches, so it would show up on the next screen
  // drawn. The image already holds it.
  if (SceneObject* notice = scene.findByPath("/KratkaPoruka/Tekst")) notice->getComponent<TextMesh>()->text.clear();
  const Camera& camera = *scene.find("Main Camera")->getComponent<Camera>();
  for (const text_fit::Prekoracenje& n : nalazi) {
    SceneObject* o = scene.findByPath(n.putanja);
    // The findings cover the whole language, so those whose objects are not on this screen are
    // skipped.
    if (!o || !o->activeInScene()) continue;
    // The bounds are in world units, so two opposite corners are projected. In an image 1000 high,
    // a text from 100 to 140 above the bottom gets a frame starting at row 860, 40 high.
    Vec3 a = camera.worldToScreenPoint({n.granice.x, n.granice.y, 0});
    Vec3 b = camera.worldToScreenPoint({n.granice.x + n.granice.width, n.granice.y + n.granice.height, 0});
    // Screen points count from the bottom, image rows from the top.
    frame(image, {a.x, float(image.height) - b.y, b.x - a.x, b.y - a.y}, {0.95f, 0.1f, 0.1f, 1});
  }
  return image;
}

}  // namespace textfit
