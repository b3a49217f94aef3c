/*
 * Runs the live camera screen. Enabling it sets up the effects camera and the photo folder and
 * starts StartCamera(), which opens the feed, puts it on the material and waits for a usable
 * picture size before it scales the preview. update() turns the back key and taps into screen
 * changes, camera switches and messages to its own object, which messages() maps to methods. The
 * settings shared with other code carry the aspect class and the transition being made. Routines
 * are started by name, so that a restart can stop the one before it.
 */
#include "app/camera/kontrola_kamere.h"

#include "app/core/animacije_naslova.h"
#include "app/core/app_context.h"
#include "app/core/call_by_name.h"
#include "app/core/komunikacija.h"
#include "app/core/podesavanja.h"
#include "app/core/tap_buttons.h"
#include "app/core/zvuci.h"
#include "app/protocol/protocol.h"
#include "engine/devices/camera_feed.h"
#include "engine/devices/input_state.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/text_mesh.h"
#include "engine/platform/file_system.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"

using namespace engine;
using Prelaz = Podesavanja::Prelazi_Iz_Ekrana_U_Ekran;

namespace {
const char* const kCameraTag = "<color=white>Camera:</color> ";
constexpr int kNajmanjaVisinaSlike = 50;
constexpr double kCekanjeGalerije = 0.2;
constexpr double kCekanjePovratka = 0.4;
constexpr double kPauzaPrebacivanja = 0.1;
constexpr float kPrigusenaIkona = 0.35f;

// With fewer than two cameras the switch can change nothing; its icon is
// dimmed, so the tap that still clicks does not look broken.
void prigusiPrekidac(SceneObject* dugme, bool radi) {
  if (!dugme) return;
  for (const auto& deo : dugme->children())
    if (auto* ikona = deo->getComponent<TextMesh>()) ikona->color.a = radi ? 1 : kPrigusenaIkona;
}
}  // namespace

void kontrolaKamere::onEnable() {
  Engine& e = engine();
  e.releaseUnreferencedAssets();
  // The flag is used up here, so later enablings keep the camera the user switched to. The loop
  // does not stop at a match: with several front cameras the last one wins, and with none
  // red_brojKamere stays as it was.
  if (podesavanja(*this).pocetak_kamere) {
    podesavanja(*this).pocetak_kamere = false;
    auto devices = e.cameras().devices();
    for (std::size_t i = 0; i < devices.size(); ++i)
      if (devices[i].frontFacing) red_brojKamere = static_cast<int>(i);
  }
  Podesi_Kameru();
  startRoutine(StartCamera(), "StartCamera");
  // The path is joined without a separator, just as in awake(). Both places must build the same
  // path, or the cleanup would look in a different folder from the one created here.
  std::string folder = e.dataDirectory() + podesavanja(*this).ime_foldera;
  if (!e.files().isDirectory(folder)) e.files().createDirectories(folder);
  pokaziNormalnaDugmad();
  // The timer button's look belongs to the capture controls.
  object().sendMessage(protocol::message::Proveri_i_Postavi_Timer_Dugme, {}, this);
  if (dugme_galerija_kamera) swapLooks(dugme_galerija_kamera, 0, 1);

  naslovPriUlasku(*this, Za_Animaciju_Naslova);
}

void kontrolaKamere::pokaziNormalnaDugmad() {
  showOnlyChild(screenshot_dugme, 0);
  swapLooks(dugme_flashlight, 1, 0);
}

void kontrolaKamere::Podesi_Kameru() {
  if (!KameraSaEfektima) return;
  Vec2 screen = engine().screenSize();
  int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
  KameraSaEfektima->orthographicSize = kPolaVisineKamere;
  switch (podesavanja(*this).myAspectRatio) {
    case Podesavanja::AspecRatio::_9_16:
    case Podesavanja::AspecRatio::_9_15:
    case Podesavanja::AspecRatio::_10_16: {
      // On 1080 x 1920, a = 840 / 1920 = 0.4375. The viewport is then 0.5625 of the height, 1080
      // pixels, a square as wide as the screen, and it starts at 0.4375 - 0.07 = 0.3675.
      float a = static_cast<float>(h - w) / static_cast<float>(h);
      KameraSaEfektima->viewport = {0, a - 0.07f, 1, 1 - a};
      break;
    }
    case Podesavanja::AspecRatio::_10_15:
    case Podesavanja::AspecRatio::_3_4: {
      // On 1536 x 2048, s = 0.625 * 2048 / 1536 = 0.833, which is 1280 pixels wide. The height is
      // 0.625 * 2048 = 1280 pixels too, so the view is again a square, and (1 - s) * 0.5 centres
      // it.
      float s = 0.625f * static_cast<float>(h) / static_cast<float>(w);
      KameraSaEfektima->viewport = {(1 - s) * 0.5f, 0.305f, s, 0.625f};
      break;
    }
  }
  podesavanja(*this).skala_slike_koef = {1, 1, 1};
}

Routine kontrolaKamere::StartCamera() {
  Engine& e = engine();
  if (SlikaPrava) SlikaPrava->setLocalPosition({0, 0, 1});
  // TimerForScreenshot() switches this on for a countdown, and each start of the camera switches
  // it off again.
  if (Kolajder) Kolajder->setActive(false);
  auto devices = e.cameras().devices();
  prigusiPrekidac(switch_kamera_dugme, devices.size() >= 2);
  // A missing device, an index beyond the list (at() throws) or a standard exception while opening
  // ends in the log, and the screen goes on. If the feed was not opened, TeksturaKamera keeps its
  // former value, which is null on a first start.
  try {
    e.releaseUnreferencedAssets();
    if (!devices.empty()) {
      deviceName = devices.at(static_cast<std::size_t>(red_brojKamere)).name;
      broj_kamera = static_cast<int>(devices.size());
    }
    e.log().info(std::string(kCameraTag) + "TeksturaKamera.Play()");
    if (devices.empty()) throw std::runtime_error("no camera device");
    Vec2 screen = e.screenSize();
    TeksturaKamera = e.openCamera(devices.at(static_cast<std::size_t>(red_brojKamere)).name, static_cast<int>(screen.x),
                                  static_cast<int>(screen.y));
    TeksturaKamera->play();
    if (finalalnaSlikaMat) finalalnaSlikaMat->mainTexture = TeksturaKamera->texture();
  } catch (const std::exception& error) {
    e.log().warning(std::string(kCameraTag) + error.what());
  }
  // Without a feed there is no height to wait for: the preview stays empty.
  std::shared_ptr<CameraFeed> feed = TeksturaKamera;
  // feed is a second owner of the camera feed, so it stays alive through the waits below even if
  // the member is given another one meanwhile.
  if (!feed) co_return;
  // A height below 50 is not taken as the real picture size, and scaling from it would give the
  // quad wrong proportions. The loop has no time limit: it runs until the height arrives or the
  // routine is stopped.
  while (feed->height() < kNajmanjaVisinaSlike) {
    e.log().info(std::string(kCameraTag) + "while(TeksturaKamera.height<50)");
    co_await NextFrame{};
    co_await NextFrame{};
  }
  if (!SlikaPrava) co_return;
  float h = static_cast<float>(feed->height()), w = static_cast<float>(feed->width());
  // k is picture pixels per scene unit. A 1280 x 720 feed gives k = 720 / 10 = 72 and a quad 1280
  // / 72 = 17.8 wide and 10 high, which fills the effects camera's height and keeps the picture's
  // proportions.
  float k = h / (2 * kPolaVisineKamere);
  Vec3 scale{w / k, 2 * kPolaVisineKamere, 1};
  float r = static_cast<float>(feed->rotationAngle());
  bool front = false;
  if (red_brojKamere >= 0 && static_cast<std::size_t>(red_brojKamere) < devices.size())
    front = devices[static_cast<std::size_t>(red_brojKamere)].frontFacing;
  // The two kinds of camera turn in opposite senses. With r = 90 the front one gets +90 degrees
  // and a negative x scale, the back one -90 degrees and a positive scale.
  if (front) {
    SlikaPrava->setLocalEulerAngles({0, 0, r});
    scale.x = -scale.x;  // a mirror, as users expect of a selfie camera
  } else {
    SlikaPrava->setLocalEulerAngles({0, 0, -r});
  }
  SlikaPrava->setLocalScale(scale);
}

void kontrolaKamere::SwitchKamera() {
  // A switch still waiting has not changed the index yet, so stopping it makes two quick taps
  // count as one switch. Two running side by side would go 0, 1, 0 and end on the same camera.
  stopRoutine("SwitchKameraKor");
  startRoutine(SwitchKameraKor(), "SwitchKameraKor");
}

Routine kontrolaKamere::SwitchKameraKor() {
  // broj_kamera is the count from the last StartCamera() that found a device; the devices are not
  // counted again here.
  if (broj_kamera < 2) co_return;
  // The running feed is stopped first, and the other device is opened after the pause, so that the
  // two do not play at once.
  zaustaviKameru();
  co_await EndOfFrame{};
  co_await WaitSeconds{kPauzaPrebacivanja};
  co_await EndOfFrame{};
  // Index 0 becomes 1 and every other index becomes 0. A start on camera 2 thus goes to 0 and then
  // alternates between 0 and 1.
  red_brojKamere = red_brojKamere == 0 ? 1 : 0;
  startRoutine(StartCamera(), "StartCamera");
}

// The feed is stopped but kept, which lets PokreniKameruPonovo() play it again without opening the
// device anew.
void kontrolaKamere::zaustaviKameru() {
  if (TeksturaKamera) TeksturaKamera->stop();
}

void kontrolaKamere::PovratakNaPocetniEkran() {
  // The back key is not held by the tap shield: leaving cancels a countdown or a capture.
  prekiniOdbrojavanje();
  stopRoutine("ScreenApplicationShot");
  zaustaviKameru();
  if (pocetniEkran) pocetniEkran->setActive(true);
}

void kontrolaKamere::Ukljuci_Settings() {
  podesavanja(*this).myUlazUSettings = Podesavanja::UlazUGaleriju::ulazIzSlikanjaKamere;
  zaustaviKameru();
  // Takes back the turn StartCamera() gave the quad for the feed's angle; the next StartCamera()
  // sets it again.
  if (SlikaPrava) SlikaPrava->setLocalRotation({});
  if (HolderSettings) HolderSettings->setActive(true);
}

void kontrolaKamere::UkljuciGaleriju() {
  if (SlikaPrava) SlikaPrava->setLocalRotation({});
  if (Galerija) {
    Galerija->setActive(true);
    return;
  }
  // A scene without the gallery: the photo is stored; the camera goes on.
  stopRoutine("StartCamera");
  startRoutine(StartCamera(), "StartCamera");
}

Routine kontrolaKamere::galerijaKorutina() {
  co_await WaitSeconds{kCekanjeGalerije};
  UpaliGaleriju();
}

void kontrolaKamere::UpaliGaleriju() {
  // The flag decides who handles the request: this component itself, or the home screen's script,
  // reached by method name.
  if (podesavanja(*this).iz_kamere_u_galeriju_novo) {
    IzKamereUGaleriju();
  } else {
    // The home screen's controller is switched off while the camera shows.
    callByName(*this, skripta_pocetni_ekran, protocol::message::IzKamereUGaleriju);
  }
}

void kontrolaKamere::IzKamereUGaleriju() {
  // The hub is told that a picture is to be chosen before permission is asked for, so the flag is
  // already set when an answer comes.
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->treba_da_bira_sliku = true;
  TraziPermisijuZaGaleriju();
}

void kontrolaKamere::TraziPermisijuZaGaleriju() {
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->TraziPermisijuZaGaleriju();
}

// Reached through the message table. A grant is remembered in the preferences and leads straight
// on to choosing a picture; a refusal has its own handler, which is empty.
void kontrolaKamere::DobioPermisijuZaGaleriju(const std::string&) {
  engine().preferences().setInt("permisija_za_galeriju_", 1);
  Pokreni_Galeriju();
}

void kontrolaKamere::Pokreni_Galeriju() {
  podesavanja(*this).trenutnoStanjeAplikacije = Podesavanja::StanjeAplikacije::SlikaIzGalerije;
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->OdaberiSliku();
}

void kontrolaKamere::PokreniKameruPonovo(const std::string&) {
  // Without a feed, or with one already playing, nothing happens, so the message and the return
  // from a pause may both ask for a restart.
  if (TeksturaKamera && !TeksturaKamera->isPlaying()) TeksturaKamera->play();
}

void kontrolaKamere::Shuffle_Effect() {
  if (kontrola_efekata) kontrola_efekata->sendMessage(protocol::message::ShuffleEffect, {}, this);
}

void kontrolaKamere::UkljuciLoader() {
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->UpaliLoader();
}

void kontrolaKamere::onPause(bool paused) {
  // Both directions cancel a pending restart. Leaving and coming back quickly therefore gives one
  // restart, counted from the last return.
  stopRoutine("NastavakKorutina");
  if (!paused) startRoutine(nastavakKorutina(), "NastavakKorutina");
}

Routine kontrolaKamere::nastavakKorutina() {
  co_await WaitSeconds{kCekanjePovratka};
  PokreniKameruPonovo("");
}

void kontrolaKamere::update() {
  Engine& e = engine();
  InputState& input = e.input();
  // The back key goes first and ends the update, so a tap in the same frame is dropped.
  if (input.keyUp("back")) {
    podesavanja(*this).trenutni_prelaz = Prelaz::iz_kamere_u_pocetni;
    PovratakNaPocetniEkran();
    return;
  }
  // A press changes just the button's look; the action waits for the release.
  if (input.pointerDown()) {
    SceneObject* hit = objectUnderPointer(e);
    if (hit && hit == screenshot_dugme) showOnlyChild(screenshot_dugme, 1);
    if (hit && hit == dugme_flashlight) swapLooks(dugme_flashlight, 0, 1);
  }
  if (!input.pointerUp()) return;
  // Done on every release, before the hit test, so that a press which slides off its button does
  // not leave it looking pressed.
  pokaziNormalnaDugmad();
  // The object under the pointer at the release decides, not the one pressed: sliding from one
  // button to another triggers the second.
  SceneObject* hit = objectUnderPointer(e);
  if (!hit) return;
  if (hit == switch_kamera_dugme) {
    Zvuci::pusti(*this, 0);
    SwitchKamera();
  } else if (hit == screenshot_dugme) {
    podesavanja(*this).trenutni_prelaz = Prelaz::iz_kamere_u_share;
    // The countdown and the capture belong to the capture controls.
    object().sendMessage(protocol::message::TimerForScreenshot, {}, this);
  } else if (hit == back_dugme) {
    Zvuci::pusti(*this, 0);
    podesavanja(*this).trenutni_prelaz = Prelaz::iz_kamere_u_pocetni;
    PovratakNaPocetniEkran();
  } else if (hit == dugme_galerija_kamera) {
    Zvuci::pusti(*this, 0);
    podesavanja(*this).trenutni_prelaz = Prelaz::iz_kamere_u_intent;
    // The feed stops at once and the gallery follows 0.2 s later. Another tap within that time
    // starts the wait again instead of opening the gallery twice.
    zaustaviKameru();
    stopRoutine("GalerijaKorutina");
    startRoutine(galerijaKorutina(), "GalerijaKorutina");
  } else if (hit == dugme_timer) {
    Zvuci::pusti(*this, 0);
    object().sendMessage(protocol::message::ToggleTimer, {}, this);
  } else if (hit == dugme_settings) {
    Zvuci::pusti(*this, 0);
    podesavanja(*this).trenutni_prelaz = Prelaz::iz_kamere_u_settings;
    Ukljuci_Settings();
  } else if (hit == dugme_flashlight) {
    Zvuci::pusti(*this, 3);
    Shuffle_Effect();
  } else if (hit == dugme_more_apps) {
    Zvuci::pusti(*this, 0);
    if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->MoreApps();
  }
}

const MessageTable* kontrolaKamere::messages() const {
  // Built on the first call and shared by all instances, since it holds member pointers and no
  // object. update() itself relies on the ToggleTimer and TimerForScreenshot entries.
  static const MessageTable table =
      MessageTable::of<kontrolaKamere>()
          .on(protocol::message::DobioPermisijuZaGaleriju, &kontrolaKamere::DobioPermisijuZaGaleriju)
          .on(protocol::message::NijeDobioPermisijuZaGaleriju, &kontrolaKamere::NijeDobioPermisijuZaGaleriju)
          .on(protocol::message::PokreniKameruPonovo, &kontrolaKamere::PokreniKameruPonovo)
          .on(protocol::message::PovratakIzGalerije, &kontrolaKamere::PovratakIzGalerije)
          .on(protocol::message::UkljuciGaleriju, &kontrolaKamere::UkljuciGaleriju)
          .on(protocol::message::UkljuciLoader, &kontrolaKamere::UkljuciLoader)
          .on(protocol::message::ToggleTimer, &kontrolaKamere::ToggleTimer)
          .on(protocol::message::TimerForScreenshot, &kontrolaKamere::TimerForScreenshot)
          .on(protocol::message::Proveri_i_Postavi_Timer_Dugme, &kontrolaKamere::Proveri_i_Postavi_Timer_Dugme)
          .build();
  return &table;
}

void kontrolaKamere::describe(FieldVisitor& v) const {
  v.field("red_brojKamere", red_brojKamere);
  v.field("broj_kamera", broj_kamera);
  v.field("deviceName", deviceName);
  // The feed may be null here: it then shows as an empty name, with feedPlaying false.
  v.field("TeksturaKamera", TeksturaKamera ? TeksturaKamera->deviceName() : std::string());
  v.field("feedPlaying", TeksturaKamera && TeksturaKamera->isPlaying());
  v.field("brojac_tajmer", brojac_tajmer);
  v.field("SlikaPrava", SlikaPrava);
  v.field("Kolajder", Kolajder);
  v.field("Galerija", Galerija);
  v.field("HolderSettings", HolderSettings);
  v.field("pocetniEkran", pocetniEkran);
}
