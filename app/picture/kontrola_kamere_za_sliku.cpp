/*
 * Runs the picture-effects screen from its enabling to the tap that leaves it. onEnable frames the
 * effects camera, puts the buttons into their released looks and starts the routine that lifts the
 * tap shield. After that, update does the work each frame: the back key comes first, a press only
 * changes a button's look, and a release picks the action. Branches that change screens write the
 * transition into the shared settings before they act. Routines are started under fixed names, and
 * the old one is stopped first, so a restart replaces it.
 */
#include "app/picture/kontrola_kamere_za_sliku.h"

#include "app/camera/kontrola_interfejs_slikanje.h"
#include "app/camera/screen_application_shot.h"
#include "app/core/animacije_naslova.h"
#include "app/core/app_context.h"
#include "app/core/call_by_name.h"
#include "app/core/komunikacija.h"
#include "app/core/zvuci.h"
#include "app/picture/picture_view.h"
#include "app/protocol/protocol.h"
#include "engine/devices/input_state.h"
#include "engine/graphics/camera.h"
#include "engine/platform/file_system.h"
#include "engine/runtime/engine.h"

using namespace engine;
using Prelaz = Podesavanja::Prelazi_Iz_Ekrana_U_Ekran;

namespace {

// Handed unchanged to the shared capture routine at each capture; what depends on the live
// component travels separately in EkranZaSnimanje.
constexpr RazlikeSnimanja kRazlikeSlike{
    .zaustavlja_kameru = false,
    .okidac_pre_zahteva = true,
    .prag_za_duplu_velicinu = 800,
    .loader_i_pre_citanja = true,
    .ulaz = Podesavanja::UlazUGaleriju::ulazIzGalerijeUredjaja,
    .sakrij = &kontrolaInterfejsSlikanje::Iskljuci_Dugmice_Pri_Slikanju_Slike_Iz_Galerije,
    .pokazi = &kontrolaInterfejsSlikanje::Ukljuci_Dugmice_Posle_Slikanja_Slike_Iz_Galerije,
};

}  // namespace

void kontrolaKamereZaSlikuIzGalerijeUredjaja::onEnable() {
  Engine& e = engine();
  // Remembered so that update can skip the rest of this frame.
  ukljucenUFrejmu_ = e.frameCount();
  e.releaseUnreferencedAssets();
  Podesi_Kameru();
  stopRoutine("StartCamera");
  startRoutine(iskljuciKolajder(), "StartCamera");
  // The two parts are joined without a separator, so one of them has to supply it.
  const std::string folder = e.dataDirectory() + podesavanja(*this).ime_foldera;
  if (!e.files().isDirectory(folder)) e.files().createDirectories(folder);
  // A press may have been cut short when the screen was last disabled, so the looks are reset here
  // and not only on release.
  PrstGoreScreenShot();
  Podesi_Gallery_Camera_Switch_Dugme();
  Proveri_i_Postavi_Flashlight_Dugme();
  naslovPriUlasku(*this, Za_Animaciju_Naslova);
}

// This screen has no feed to start: its StartCamera only lifts the tap shield.
Routine kontrolaKamereZaSlikuIzGalerijeUredjaja::iskljuciKolajder() {
  if (Kolajder) Kolajder->setActive(false);
  // The co_await is what makes this function a coroutine; it has nothing to wait for.
  co_await NextFrame{};
}

void kontrolaKamereZaSlikuIzGalerijeUredjaja::Podesi_Kameru() {
  if (!KameraSaEfektima || !SlikaPrava) return;
  // The quad's scale is read once, at this call. If it changes while the screen is shown, the
  // camera keeps the old framing until Podesi_Kameru runs again.
  const PictureView view =
      pictureView(SlikaPrava->localScale(), engine().screenSize(), podesavanja(*this).myAspectRatio);
  KameraSaEfektima->orthographicSize = view.orthographicSize;
  KameraSaEfektima->viewport = view.viewport;
}

void kontrolaKamereZaSlikuIzGalerijeUredjaja::PrstDoleScreenShot() { showOnlyChild(screenshot_dugme, 1); }
void kontrolaKamereZaSlikuIzGalerijeUredjaja::PrstGoreScreenShot() { showOnlyChild(screenshot_dugme, 0); }
// The child order is the reverse of the capture button's: here child 0 is the pressed look.
void kontrolaKamereZaSlikuIzGalerijeUredjaja::PrstDoleNaShuffleEffect() { swapLooks(dugme_flashlight, 0, 1); }
void kontrolaKamereZaSlikuIzGalerijeUredjaja::Proveri_i_Postavi_Flashlight_Dugme() {
  swapLooks(dugme_flashlight, 1, 0);
}
void kontrolaKamereZaSlikuIzGalerijeUredjaja::Podesi_Gallery_Camera_Switch_Dugme() {
  swapLooks(dugme_galerija_kamera, 1, 0);
}

void kontrolaKamereZaSlikuIzGalerijeUredjaja::Shuffle_Effect() {
  if (kontrola_efekata) kontrola_efekata->sendMessage(protocol::message::ShuffleEffect, {}, this);
}

// The caller must have set trenutni_prelaz already, as both callers in update do; this method does
// not touch it.
void kontrolaKamereZaSlikuIzGalerijeUredjaja::PovratakNaPocetniEkran() {
  // The back key is not held by the tap shield: leaving ends a capture.
  stopRoutine("ScreenApplicationShot");
  callByName(*this, skripta_pocetni_ekran, protocol::message::Back_Iz_Galerije_Na_Crop);
}

void kontrolaKamereZaSlikuIzGalerijeUredjaja::Ukljuci_Settings() {
  // Recorded before the holder is activated, so code that runs on activation already sees where
  // the settings were opened from.
  podesavanja(*this).myUlazUSettings = Podesavanja::UlazUGaleriju::ulazIzGalerijeUredjaja;
  if (HolderSettings) HolderSettings->setActive(true);
}

void kontrolaKamereZaSlikuIzGalerijeUredjaja::UkljuciGaleriju() {
  if (Galerija) Galerija->setActive(true);
}

void kontrolaKamereZaSlikuIzGalerijeUredjaja::UkljuciLoader() {
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->UpaliLoader2();
}

void kontrolaKamereZaSlikuIzGalerijeUredjaja::ScreenApplicationShot() {
  EkranZaSnimanje ekran = ekranZaSnimanje(*this);
  // Lets the capture routine repeat this screen's start step, lifting the shield again as onEnable
  // does. The lambda keeps a bare `this`, so it must not be called once the component is gone.
  ekran.ponovo_pokreni = [this] {
    stopRoutine("StartCamera");
    startRoutine(iskljuciKolajder(), "StartCamera");
  };
  stopRoutine("ScreenApplicationShot");
  // The leading :: selects the free coroutine; without it the name would find this method, which
  // takes no arguments.
  startRoutine(::ScreenApplicationShot(std::move(ekran), kRazlikeSlike), "ScreenApplicationShot");
}

void kontrolaKamereZaSlikuIzGalerijeUredjaja::update() {
  Engine& e = engine();
  // The frame's input belonged to the screen that opened this one.
  if (e.frameCount() == ukljucenUFrejmu_) return;
  InputState& input = e.input();
  Podesavanja& p = podesavanja(*this);
  // Returning here keeps a tap in the same frame from acting as well once the screen is being
  // left.
  if (input.keyUp("back")) {
    p.trenutni_prelaz = Prelaz::iz_kamere_za_sliku_u_crop;
    PovratakNaPocetniEkran();
    return;
  }
  if (input.pointerDown()) {
    SceneObject* hit = objectUnderPointer(e);
    // Testing hit first matters: a press on nothing gives null, which would otherwise equal a
    // button field that was left unset.
    if (hit && hit == screenshot_dugme) PrstDoleScreenShot();
    if (hit && hit == dugme_flashlight) PrstDoleNaShuffleEffect();
  }
  if (!input.pointerUp()) return;
  // Both looks are reset on every release, even one away from the buttons, so a finger that slid
  // off leaves nothing looking pressed.
  PrstGoreScreenShot();
  Proveri_i_Postavi_Flashlight_Dugme();
  // The button under the release acts, whatever was pressed.
  SceneObject* hit = objectUnderPointer(e);
  if (!hit) return;
  // Capture, back, camera switch and settings set the transition before their call, so whatever
  // the call triggers can read it; more apps and shuffle leave it as it was. Every branch but
  // capture plays a sound here, shuffle a different one from the rest.
  if (hit == screenshot_dugme) {
    p.trenutni_prelaz = Prelaz::iz_kamere_za_sliku_u_share;
    ScreenApplicationShot();
  } else if (hit == back_dugme) {
    Zvuci::pusti(*this, 0);
    p.trenutni_prelaz = Prelaz::iz_kamere_za_sliku_u_crop;
    PovratakNaPocetniEkran();
  } else if (hit == dugme_galerija_kamera) {
    Zvuci::pusti(*this, 0);
    p.trenutni_prelaz = Prelaz::iz_kamere_za_sliku_u_kameru;
    callByName(*this, skripta_pocetni_ekran, protocol::message::Paljenje_Pocetnog_Ekrana);
    callByName(*this, skripta_pocetni_ekran, protocol::message::Pokreni_Kameru);
  } else if (hit == dugme_settings) {
    Zvuci::pusti(*this, 0);
    p.trenutni_prelaz = Prelaz::iz_kamere_za_sliku_u_settings;
    Ukljuci_Settings();
  } else if (hit == dugme_more_apps) {
    Zvuci::pusti(*this, 0);
    // Without a hub the tap plays its sound and does nothing more.
    if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->MoreApps();
  } else if (hit == dugme_flashlight) {
    Zvuci::pusti(*this, 3);
    Shuffle_Effect();
  }
}

const MessageTable* kontrolaKamereZaSlikuIzGalerijeUredjaja::messages() const {
  using K = kontrolaKamereZaSlikuIzGalerijeUredjaja;
  // Built once on the first call and shared by all instances, so the returned pointer stays valid.
  // PovratakIzGalerije is registered although its body is empty.
  static const MessageTable table = MessageTable::of<K>()
                                        .on(protocol::message::PovratakIzGalerije, &K::PovratakIzGalerije)
                                        .on(protocol::message::UkljuciGaleriju, &K::UkljuciGaleriju)
                                        .on(protocol::message::UkljuciLoader, &K::UkljuciLoader)
                                        .build();
  return &table;
}

void kontrolaKamereZaSlikuIzGalerijeUredjaja::describe(FieldVisitor& v) const {
  v.field("SlikaPrava", SlikaPrava);
  v.field("Kolajder", Kolajder);
  v.field("Galerija", Galerija);
  v.field("HolderSettings", HolderSettings);
}
