#include "app/camera/screen_application_shot.h"

#include <memory>

#include "app/camera/kontrola_interfejs_slikanje.h"
#include "app/camera/photo_files.h"
#include "app/camera/photo_job.h"
#include "app/core/app_context.h"
#include "app/core/komunikacija.h"
#include "app/core/kratka_poruka.h"
#include "app/core/zvuci.h"
#include "app/localisation/unosi.h"
#include "app/protocol/protocol.h"
#include "engine/assets/image_ops.h"
#include "engine/graphics/camera.h"
#include "engine/platform/file_system.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

constexpr double kCekanjeSnimka = 5;  // for the capture file, from the frame after the request
constexpr double kCekanjePreCitanja = 0.2;
constexpr double kCekanjeFotografije = 10;  // for the photo to be written, from the cut

// The capture as it is handed over after the frame is drawn.
struct Predaja {
  bool otkazano = false;  // the routine is gone: start nothing
  std::shared_ptr<PhotoJob> posao;
};

// Puts the screen back unless the capture got to its end: on a failure, and
// when the routine is ended early because the screen was left (its locals are
// destroyed then).
class Vracanje {
 public:
  Vracanje(const EkranZaSnimanje& ekran, const RazlikeSnimanja& razlike) : ekran_(ekran), razlike_(razlike) {}
  Vracanje(const Vracanje&) = delete;
  Vracanje& operator=(const Vracanje&) = delete;
  ~Vracanje() {
    if (!zavrseno_) vrati();
  }

  void prati(std::shared_ptr<Predaja> predaja, std::string putanjaSnimka) {
    predaja_ = std::move(predaja);
    putanjaSnimka_ = std::move(putanjaSnimka);
  }
  void zavrseno() { zavrseno_ = true; }

  // A failure while the screen is shown: put it back, say so, restart it.
  void neuspeh(const std::string& razlog) {
    Component& v = *ekran_.vlasnik;
    v.engine().log().error("photo not taken: " + razlog);
    vrati();
    KratkaPoruka::prikazi(v, unos::SnimakNijeSacuvan);
    if (ekran_.ponovo_pokreni) ekran_.ponovo_pokreni();
  }

 private:
  void vrati() {
    zavrseno_ = true;
    Component& v = *ekran_.vlasnik;
    if (predaja_) {
      predaja_->otkazano = true;
      if (predaja_->posao) predaja_->posao->cancel();
    }
    FileSystem& files = v.engine().files();
    if (!putanjaSnimka_.empty() && files.exists(putanjaSnimka_)) files.remove(putanjaSnimka_);
    if (ekran_.kolajder) ekran_.kolajder->setActive(false);
    if (ekran_.interfejs) (ekran_.interfejs->*razlike_.pokazi)();
    if (Komunikacija* hub = Komunikacija::Sistem(v)) hub->UgasiLoader();
  }

  const EkranZaSnimanje& ekran_;
  const RazlikeSnimanja& razlike_;
  std::shared_ptr<Predaja> predaja_;
  std::string putanjaSnimka_;
  bool zavrseno_ = false;
};

// Two frames between tests of something the routine waits for.
Routine dvaFrejma() {
  co_await NextFrame{};
  co_await NextFrame{};
}

}  // namespace

Routine ScreenApplicationShot(EkranZaSnimanje ekran, RazlikeSnimanja razlike) {
  Component& v = *ekran.vlasnik;
  Engine& e = v.engine();
  FileSystem& files = e.files();
  AppContext& app = appContext(v);
  Vracanje vracanje(ekran, razlike);

  // 1. Freeze and prepare.
  if (razlike.zaustavlja_kameru && ekran.zaustavi_kameru) ekran.zaustavi_kameru();
  if (ekran.kolajder) ekran.kolajder->setActive(true);
  if (ekran.interfejs) (ekran.interfejs->*razlike.sakrij)();
  if (!ekran.kamera_sa_efektima) {
    vracanje.neuspeh("the screen has no effects camera");
    co_return;
  }
  PixelRect prozor = ekran.kamera_sa_efektima->pixelRect();
  const std::string folder = e.dataDirectory() + app.podesavanja.ime_foldera;
  if (!files.isDirectory(folder)) files.createDirectories(folder);
  const photo_files::CaptureNames imena =
      photo_files::namesFor(files, folder, app.podesavanja.ime_foldera, e.clock().utcNow());
  if (files.exists(imena.putanja)) files.remove(imena.putanja);
  const int f = e.screenSize().x < static_cast<float>(razlike.prag_za_duplu_velicinu) ? 2 : 1;
  if (razlike.okidac_pre_zahteva) Zvuci::pusti(v, 1);

  // The capture is handed over after this frame is drawn, by when the routine
  // may be gone: what the hand-over needs travels with it.
  auto predaja = std::make_shared<Predaja>();
  vracanje.prati(predaja, imena.putanja);
  e.captureScreen(f, [predaja, prozor, f, imena, &e](const Image& ekranSlika) {
    if (predaja->otkazano) return;
    // The cut comes from the capture in memory: the file is for whoever looks.
    auto isecak = readPixels(ekranSlika, prozor.x * f, prozor.y * f, prozor.width * f, prozor.height * f);
    predaja->posao =
        isecak ? PhotoJob::start(e.background(), e.files(), e.log(), ekranSlika,
                                 std::make_shared<const Image>(std::move(*isecak)), imena.putanja, imena.nedovrsena)
               : PhotoJob::failed("the window lies outside the screen");
  });
  co_await EndOfFrame{};
  co_await NextFrame{};
  if (!predaja->posao) predaja->posao = PhotoJob::failed("the screen was not captured");
  const std::shared_ptr<PhotoJob> posao = predaja->posao;

  // 2. The frame after the request.
  if (ekran.ukljuci_loader) ekran.ukljuci_loader();
  if (!razlike.okidac_pre_zahteva) Zvuci::pusti(v, 1);
  const double vreme = e.time();

  // 3. Wait for the capture file.
  while (!files.exists(imena.putanja)) {
    if (posao->state() == PhotoJob::State::Failed) {
      vracanje.neuspeh(posao->failure());
      co_return;
    }
    co_await dvaFrejma();
    if (e.time() > vreme + kCekanjeSnimka) {
      vracanje.neuspeh("the screen capture did not appear within " + std::to_string(int(kCekanjeSnimka)) + " s");
      co_return;
    }
  }
  co_await EndOfFrame{};

  // 4.
  co_await WaitSeconds{kCekanjePreCitanja};

  // 5. The window was cut when the screen was captured; the capture file has done its part.
  if (razlike.loader_i_pre_citanja && ekran.ukljuci_loader) ekran.ukljuci_loader();
  files.remove(imena.putanja);

  // 6. Wait for the photo, with a limit: a disk that hangs must not keep the screen frozen.
  const double rokFotografije = e.time() + kCekanjeFotografije;
  while (posao->state() == PhotoJob::State::Working) {
    co_await dvaFrejma();
    if (e.time() > rokFotografije) {
      vracanje.neuspeh("the photo was not written within " + std::to_string(int(kCekanjeFotografije)) + " s");
      co_return;
    }
  }
  if (posao->state() != PhotoJob::State::Written) {
    vracanje.neuspeh(posao->failure());
    co_return;
  }
  if (!files.rename(imena.nedovrsena, imena.putanja2)) {
    vracanje.neuspeh("the photo could not be stored as " + imena.putanja2);
    co_return;
  }
  app.poslednji_snimak = {imena.putanja2, posao->photo()};
  vracanje.zavrseno();

  // 7. Finish.
  if (ekran.kolajder) ekran.kolajder->setActive(false);
  app.podesavanja.myUlazUGaleriju = razlike.ulaz;
  if (ekran.interfejs) (ekran.interfejs->*razlike.pokazi)();
  if (ekran.kontrola_efekata) ekran.kontrola_efekata->sendMessage(protocol::message::DeaktivirajVinjete, {}, &v);
  if (ekran.ukljuci_galeriju) ekran.ukljuci_galeriju();
}
