// The camera screen's self-timer and its photo capture.
#include "app/camera/kontrola_interfejs_slikanje.h"
#include "app/camera/kontrola_kamere.h"
#include "app/camera/kontrola_tekst_vreme_tajmera.h"
#include "app/camera/photo_files.h"
#include "app/camera/screen_application_shot.h"
#include "app/core/app_context.h"
#include "app/core/tap_buttons.h"
#include "engine/animation/animation.h"
#include "engine/devices/camera_feed.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

constexpr const char* kOdbrojavanje = "tajmer_odbrojavanje";

// Designated initializers must keep the order in which the struct declares its members. sakrij and
// pokazi have to cover the same buttons, or some would stay hidden after the photo.
constexpr RazlikeSnimanja kRazlikeKamere{
    .zaustavlja_kameru = true,
    .okidac_pre_zahteva = false,
    .prag_za_duplu_velicinu = 600,
    .loader_i_pre_citanja = false,
    .ulaz = Podesavanja::UlazUGaleriju::ulazIzSlikanjaKamere,
    .sakrij = &kontrolaInterfejsSlikanje::Iskljuci_Dugmice_Pri_Slikanju,
    .pokazi = &kontrolaInterfejsSlikanje::Ukljuci_Dugmice_Posle_Slikanja,
};

// The object's own mesh is preferred, then that of its first child. With neither, nothing is
// written.
void postaviTekst(SceneObject* objekat, const std::string& tekst) {
  if (!objekat) return;
  TextMesh* mesh = objekat->getComponent<TextMesh>();
  if (!mesh && objekat->childCount() > 0) mesh = objekat->child(0).getComponent<TextMesh>();
  if (mesh) mesh->text = tekst;
}

}  // namespace

void kontrolaKamere::awake() {
  Engine& e = engine();
  // The cleanup deletes capture files by their prefix, so it belongs at the start and not where a
  // capture may be running.
  if (!e.dataDirectory().empty())
    photo_files::removeLeftovers(e.files(), e.dataDirectory() + podesavanja(*this).ime_foldera, e.log());
}

// Covers the screen being left by other ways than PovratakNaPocetniEkran(). Cancelling twice just
// resets the same things again.
void kontrolaKamere::onDisable() { prekiniOdbrojavanje(); }

void kontrolaKamere::ToggleTimer() {
  Podesavanja& p = podesavanja(*this);
  // Taps go round off, 3, 6, 9, off. At 9 the timer switches off but p.timer keeps the 9, and the
  // next tap sets it back to 3.
  if (!p.timerONOFF) {
    p.timerONOFF = true;
    p.timer = 3;
  } else if (p.timer < 9) {
    p.timer += 3;
  } else {
    p.timerONOFF = false;
  }
  Proveri_i_Postavi_Timer_Dugme();
}

void kontrolaKamere::Proveri_i_Postavi_Timer_Dugme() {
  // Child 0 is the look for on, with the seconds label on its own first child, and child 1 is the
  // look for off.
  if (!dugme_timer || dugme_timer->childCount() < 2) return;
  SceneObject& ukljucen = dugme_timer->child(0);
  if (podesavanja(*this).timerONOFF) {
    showOnlyChild(dugme_timer, 0);
    if (ukljucen.childCount() > 0)
      if (auto* natpis = ukljucen.child(0).getComponent<kontrolaTekstVremeTajmera>())
        natpis->PodesiTekstZaVremeTajmera();
  } else {
    showOnlyChild(dugme_timer, 1);
  }
}

void kontrolaKamere::TimerForScreenshot() {
  const Podesavanja& p = podesavanja(*this);
  if (!p.timerONOFF) {
    ScreenApplicationShot();
    return;
  }
  if (Kolajder) Kolajder->setActive(true);
  if (!Text_Za_Timer) return;
  Text_Za_Timer->setActive(true);
  postaviTekst(Text_Za_Timer, std::to_string(p.timer));
  brojac_tajmer = p.timer;
  if (auto* animacija = Text_Za_Timer->getComponent<Animation>()) animacija->play(kOdbrojavanje);
}

void kontrolaKamere::Promeni_Tekst_Za_Tajmer() {
  // Each call is one step of the countdown. From 3, the first two calls show 2 and 1, and the
  // third reaches 0 and takes the photo.
  --brojac_tajmer;
  postaviTekst(Text_Za_Timer, std::to_string(brojac_tajmer));
  if (brojac_tajmer > 0) return;
  // The "0" is never drawn: the countdown ends within this step.
  prekiniOdbrojavanje();
  // Comes after the countdown is cleared, so its text is already inactive when the capture starts.
  ScreenApplicationShot();
}

void kontrolaKamere::prekiniOdbrojavanje() {
  brojac_tajmer = 0;
  if (!Text_Za_Timer) return;
  postaviTekst(Text_Za_Timer, "");
  if (auto* animacija = Text_Za_Timer->getComponent<Animation>()) animacija->stop();
  Text_Za_Timer->setActive(false);
}

void kontrolaKamere::ScreenApplicationShot() {
  EkranZaSnimanje ekran = ekranZaSnimanje(*this);
  // Both lambdas hold this, so the capture routine that receives them must not outlive the
  // component.
  ekran.zaustavi_kameru = [this] { zaustaviKameru(); };
  ekran.ponovo_pokreni = [this] {
    stopRoutine("StartCamera");
    startRoutine(StartCamera(), "StartCamera");
  };
  stopRoutine("ScreenApplicationShot");
  // The leading :: picks the free function; without it the name would mean this method.
  startRoutine(::ScreenApplicationShot(std::move(ekran), kRazlikeKamere), "ScreenApplicationShot");
}
