/*
 * Runs the crop screen as a small state machine driven by update. Enabling it sets up the camera,
 * then starts a background load that update polls; until that load ends, the back key is the one
 * input handled. Afterwards keys, a single finger or a pinch change the quad directly, and the end
 * of a gesture passes its framing through okvir, applyLimits and postavi. The flags prst_dole and
 * pinch_prethodno carry a drag or a pinch from frame to frame, and temp_transform remembers the
 * pressed button. Crop and Back message the home screen's object, then switch this one off.
 */
#include "app/crop/kontrola_crop_ekran.h"

#include <cmath>

#include "app/core/animacije_naslova.h"
#include "app/core/app_context.h"
#include "app/core/call_by_name.h"
#include "app/core/komunikacija.h"
#include "app/core/kratka_poruka.h"
#include "app/core/tap_buttons.h"
#include "app/core/zvuci.h"
#include "app/crop/picture_load.h"
#include "app/crop/square_cover.h"
#include "app/effects/kontrola_efekata.h"
#include "app/effects/kontrola_grida.h"
#include "app/localisation/unosi.h"
#include "app/protocol/protocol.h"
#include "engine/assets/asset_cache.h"
#include "engine/devices/input_state.h"
#include "engine/graphics/camera.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"

using namespace engine;
using Prelaz = Podesavanja::Prelazi_Iz_Ekrana_U_Ekran;

namespace {

constexpr const char* kKljucPutanje = "putanja_do_slike_iz_galerije_uredjaja";
constexpr int kNajduzaStrana = 4096;  // of the picture as it is held in memory

// One finger, from the touch list where a touch drives it, else from the
// pointer (a mouse, or touch 0).
struct Prst {
  // For a touch, dole and gore are set only in the frame it begins or ends, while drzi is set in
  // each frame except the last, the first included.
  bool dole = false, gore = false, drzi = false;
  Vec2 tacka;
};

Prst prstOd(const InputState& input) {
  if (input.touchCount() == 1) {
    const Touch& t = input.touch(0);
    // A cancelled touch counts as a release, so a drag the system interrupts still ends and gets
    // its limits.
    const bool kraj = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    return {t.phase == TouchPhase::Began, kraj, !kraj, t.position};
  }
  return {input.pointerDown(), input.pointerUp(), input.pointerHeld(), input.pointerPosition()};
}

float razmak(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void kontrolaCropEkran::onEnable() {
  // update compares this with the current frame and ignores input while they are equal.
  ukljucenUFrejmu_ = engine().frameCount();
  pinch_prethodno = false;
  prst_dole = false;
  temp_transform = nullptr;
  // UcitajSliku takes its working size from this camera's pixel rectangle, so the viewport has to
  // be set first.
  Podesi_Kameru();
  if (skripta_kontrola_efekata) skripta_kontrola_efekata->ZakacenaSkripta();
  UcitajSliku();
  PrikaziGrid();
  naslovPriUlasku(*this, Za_Animaciju_Naslova);
  Prst_Gore_Crop();
}

void kontrolaCropEkran::onDisable() {
  // Leaving during a load. The loader is hidden here because the two other places that hide it,
  // preuzmiSliku and neuspeh, run only while ucitavanje_ is set.
  if (ucitavanje_) {
    ucitavanje_->cancel();
    ucitavanje_.reset();
    if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->UgasiLoader();
  }
}

void kontrolaCropEkran::Podesi_Kameru() {
  if (!KameraSaEfektima) return;
  KameraSaEfektima->orthographicSize = crop_framing::kPolaStranice;
  KameraSaEfektima->viewport = crop_framing::squareViewport(engine().screenSize(), podesavanja(*this).myAspectRatio);
  if (kolajder_za_sliku)
    if (const Camera* glavna = mainCamera(engine()))
      coverViewport(*kolajder_za_sliku, *glavna, KameraSaEfektima->viewport);
}

void kontrolaCropEkran::UcitajSliku() {
  Engine& e = engine();
  if (SlikaPrava) {
    SlikaPrava->setLocalPosition({0, 0, 1});
    SlikaPrava->setLocalRotation({});
    // Nothing shows until the picture is there: never the previous one.
    SlikaPrava->setLocalScale({0, 0, 1});
  }
  if (finalalnaSlikaMat) finalalnaSlikaMat->mainTexture = nullptr;
  if (ucitavanje_) ucitavanje_->cancel();
  // A size of zero marks that no picture is there yet; both zoom methods return on it.
  sirina_slike = visina_slike = 0;
  const std::string putanja = e.preferences().getString(kKljucPutanje);
  // Enough pixels that the filled square shows one per screen pixel.
  int stranica = 0;
  if (KameraSaEfektima) stranica = KameraSaEfektima->pixelRect().width;
  ucitavanje_ = PictureLoad::start(e.background(), e.files(), e.log(), putanja, {stranica, kNajduzaStrana});
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->UpaliLoader2();
}

void kontrolaCropEkran::preuzmiSliku() {
  Engine& e = engine();
  std::optional<ReducedImage> slika = ucitavanje_->take();
  ucitavanje_.reset();
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->UgasiLoader();
  if (!slika) return;
  // Framing works from the full size, not from that of the reduced texture, so the proportions do
  // not depend on how far the decoder shrank the picture.
  sirina_slike = slika->fullWidth;
  visina_slike = slika->fullHeight;
  if (finalalnaSlikaMat)
    finalalnaSlikaMat->mainTexture = e.assets().createTexture(std::move(slika->image), "picked picture");
  crop_framing::Framing f;
  // A 3000 x 4000 picture gets 7.5 x 10 as scale and as minimum, so a pinch can make it smaller
  // only until the gesture ends.
  f.scale = f.minimum = crop_framing::fitScale(static_cast<float>(sirina_slike), static_cast<float>(visina_slike));
  postavi(f);
  EnableZoomButton(true);
  e.releaseUnreferencedAssets();
}

void kontrolaCropEkran::neuspeh(const std::string& razlog) {
  const std::string putanja = engine().preferences().getString(kKljucPutanje);
  engine().log().warning("kontrolaCropEkran: \"" + putanja + "\" is not shown: " + razlog);
  ucitavanje_.reset();
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->UgasiLoader();
  KratkaPoruka::prikazi(*this, unos::SlikaNijeOtvorena);
  // The transition is set before the message goes out, as it is on the exits through Crop and
  // Back.
  podesavanja(*this).trenutni_prelaz = Prelaz::iz_intenta_u_pocetni;
  if (grid) grid->setActive(false);
  callByName(*this, skripta_pocetni_ekran, protocol::message::Paljenje_Pocetnog_Ekrana);
}

// Called on entry, when a drag starts and in each frame of a pinch on the picture, so a grid that
// is already on is told to show its effect again.
void kontrolaCropEkran::PrikaziGrid() {
  if (!grid) return;
  if (grid->activeSelf()) {
    if (auto* g = grid->getComponent<kontrolaGrida>()) g->Prikazi_Efekat();
  } else {
    grid->setActive(true);
  }
}

void kontrolaCropEkran::Prst_Dole_Crop() { swapLooks(dugme_crop, 1, 0); }
void kontrolaCropEkran::Prst_Gore_Crop() { swapLooks(dugme_crop, 0, 1); }

// Collects a framing from its two homes: scale and position live in the quad, minimum and pan
// ranges in this component's fields. postavi writes the same parts back, so a change made to the
// copy has no effect until then.
crop_framing::Framing kontrolaCropEkran::okvir() const {
  crop_framing::Framing f;
  if (SlikaPrava) {
    f.scale = SlikaPrava->localScale();
    f.position = SlikaPrava->localPosition();
  }
  f.minimum = minimalna_skala;
  f.pan = {_za_krajnju_poz_po_x, _za_krajnju_poz_po_y};
  return f;
}

void kontrolaCropEkran::postavi(const crop_framing::Framing& f) {
  if (SlikaPrava) {
    SlikaPrava->setLocalScale(f.scale);
    SlikaPrava->setLocalPosition(f.position);
  }
  minimalna_skala = f.minimum;
  _za_krajnju_poz_po_x = f.pan.x;
  _za_krajnju_poz_po_y = f.pan.y;
}

// Needed after a drag or a pinch, since both move or scale the quad without checking its bounds.
void kontrolaCropEkran::Proveri_Polozaj_i_Skalu() {
  crop_framing::Framing f = okvir();
  crop_framing::applyLimits(f);
  postavi(f);
}

void kontrolaCropEkran::ZumirajSliku() {
  if (sirina_slike <= 0) return;
  crop_framing::Framing f = okvir();
  // The minimum rises to the fill scale too, so until the picture is zoomed out again a finished
  // pinch cannot leave part of the square uncovered.
  f.scale = f.minimum = crop_framing::fillScale(static_cast<float>(sirina_slike), static_cast<float>(visina_slike));
  // Keeps the current position as far as the new range allows: a 4000 x 3000 picture may stay up
  // to 1.67 off centre in x, while y returns to 0.
  crop_framing::applyLimits(f);
  postavi(f);
  EnableZoomButton(false);
}

void kontrolaCropEkran::OdzumirajSliku() {
  if (sirina_slike <= 0) return;
  crop_framing::Framing f = okvir();
  f.scale = f.minimum = crop_framing::fitScale(static_cast<float>(sirina_slike), static_cast<float>(visina_slike));
  // At the fit scale neither side is longer than the square, so both pan ranges become 0 and the
  // picture returns to the centre.
  crop_framing::applyLimits(f);
  postavi(f);
  EnableZoomButton(true);
}

// The two buttons are alternatives: true offers zooming in and belongs to the fit scale, false
// offers zooming out and belongs to the fill scale.
void kontrolaCropEkran::EnableZoomButton(bool enable) {
  if (dugme_zoom_in) dugme_zoom_in->setActive(enable);
  if (dugme_zoom_out) dugme_zoom_out->setActive(!enable);
}

void kontrolaCropEkran::Crop() {
  // Stored before the message is sent, so the value is in place when the receiver acts. A picture
  // fitted at 10 x 7.5 stores (1, 0.75, 1).
  if (SlikaPrava) podesavanja(*this).skala_slike_koef = crop_framing::coverage(SlikaPrava->localScale());
  callByName(*this, skripta_pocetni_ekran, protocol::message::CropovanaSlika);
  if (grid) grid->setActive(false);
  object().setActive(false);
}

// The back key can bring control here while a load is still running; switching the object off then
// leaves it to onDisable to cancel the load and hide the loader.
void kontrolaCropEkran::Back() {
  callByName(*this, skripta_pocetni_ekran, protocol::message::IzKamereUGaleriju);
  if (grid) grid->setActive(false);
  object().setActive(false);
}

// ------------------------------------------------------------------ input

void kontrolaCropEkran::update() {
  // The frame's input belonged to the screen that opened this one.
  if (engine().frameCount() == ukljucenUFrejmu_) return;
  if (ucitavanje_) {
    // After Done the same frame goes on to the input below, as ucitavanje_ is empty by then. After
    // Failed the app is on its way home, so the frame stops here.
    switch (ucitavanje_->state()) {
      case PictureLoad::State::Working: break;
      case PictureLoad::State::Done: preuzmiSliku(); break;
      case PictureLoad::State::Failed: neuspeh(ucitavanje_->failure()); return;
    }
  }
  InputState& input = engine().input();
  // Tested ahead of the loading check, so the user can leave without waiting for a slow picture.
  if (input.keyUp("back")) {
    podesavanja(*this).trenutni_prelaz = Prelaz::iz_cropa_u_intent;
    Back();
    return;
  }
  // Until the picture is there, there is nothing to frame.
  if (ucitavanje_) return;
  citajTastere();
  // The c key may just have closed the screen, and touches of this frame must not act on it any
  // more.
  if (!object().activeSelf()) return;

  const int n = input.touchCount();
  if (n >= 2) {
    pinch();
  } else if (pinch_prethodno) {
    // If one finger stays down away from the picture, neither branch runs: the pinch stays
    // pending, without limits, until that finger lifts or reaches the picture.
    if (n == 0) {
      pinch_prethodno = false;
      Proveri_Polozaj_i_Skalu();
    } else if (objectUnderPoint(engine(), input.touch(0).position.x, input.touch(0).position.y) == kolajder_za_sliku) {
      // One finger lifted, the other on the picture: the pinch goes on as a drag.
      pinch_prethodno = false;
      // The limits may move the quad, so they come before the drag starts; the grab offset taken
      // afterwards then matches where the picture really is.
      Proveri_Polozaj_i_Skalu();
      pocniPrevlacenje(input.touch(0).position);
    }
  } else {
    jedanPrst();
  }
}

void kontrolaCropEkran::citajTastere() {
  InputState& input = engine().input();
  if (input.keyUp("c")) {
    podesavanja(*this).trenutni_prelaz = Prelaz::iz_cropa_u_kameru_za_sliku;
    Crop();
    return;
  }
  if (input.keyUp("space")) Proveri_Polozaj_i_Skalu();
  if (input.keyUp("z")) ZumirajSliku();
  if (input.keyUp("x")) OdzumirajSliku();
}

// A press only records its target, and a button acts on release. Press, hold and release are
// tested in turn within one call, so a press and a release reported in the same frame are both
// handled.
void kontrolaCropEkran::jedanPrst() {
  const Prst prst = prstOd(engine().input());
  if (prst.dole) {
    SceneObject* hit = objectUnderPoint(engine(), prst.tacka.x, prst.tacka.y);
    temp_transform = nullptr;
    if (hit && hit == dugme_crop) {
      // prst_dole stands for a drag of the picture, so a press on the crop button must not leave
      // one running.
      prst_dole = false;
      temp_transform = hit;
      Prst_Dole_Crop();
    } else if (hit && (hit == dugme_zoom_in || hit == dugme_zoom_out || hit == dugme_back)) {
      temp_transform = hit;
    } else if (hit && hit == kolajder_za_sliku) {
      pocniPrevlacenje(prst.tacka);
      PrikaziGrid();
    }
  }
  if (prst.drzi && prst_dole && SlikaPrava) {
    const Vec3 p = tackaNaSlici(prst.tacka);
    // The offset keeps the grabbed point under the finger: grabbed at (3, 1) with the picture at
    // (1, 0), the offset is (2, 1), and a finger at (4, 1) puts the picture at (2, 0). No limit
    // applies here, so the picture can be pulled past its range until release.
    SlikaPrava->setLocalPosition({p.x - razlika_po_x, p.y - razlika_po_y, SlikaPrava->localPosition().z});
  }
  if (!prst.gore) return;
  Prst_Gore_Crop();
  SceneObject* hit = objectUnderPoint(engine(), prst.tacka.x, prst.tacka.y);
  // Read and cleared in one step, so the early returns below leave no pressed button behind.
  SceneObject* pritisnuto = std::exchange(temp_transform, nullptr);
  Podesavanja& p = podesavanja(*this);
  // Sliding off a button before release cancels it. The null test keeps a release over nothing
  // from matching an empty temp_transform.
  if (hit && hit == pritisnuto) {
    Zvuci::pusti(*this, 0);
    if (hit == dugme_crop) {
      p.trenutni_prelaz = Prelaz::iz_cropa_u_kameru_za_sliku;
      Crop();
      return;
    }
    if (hit == dugme_back) {
      p.trenutni_prelaz = Prelaz::iz_cropa_u_intent;
      Back();
      return;
    }
    if (hit == dugme_zoom_in) ZumirajSliku();
    if (hit == dugme_zoom_out) OdzumirajSliku();
  }
  // Reached after a zoom button as well, but a drag alone needs its limits here, because the zoom
  // methods apply their own.
  if (prst_dole) Proveri_Polozaj_i_Skalu();
  prst_dole = false;
}

void kontrolaCropEkran::pinch() {
  InputState& input = engine().input();
  const Touch& a = input.touch(0);
  const Touch& b = input.touch(1);
  // Both fingers have to be on the picture. The last test matters when no collider is set, as two
  // misses would otherwise equal the null pointer and pass.
  if (objectUnderPoint(engine(), a.position.x, a.position.y) != kolajder_za_sliku ||
      objectUnderPoint(engine(), b.position.x, b.position.y) != kolajder_za_sliku || !kolajder_za_sliku)
    return;
  PrikaziGrid();
  pinch_prethodno = true;
  // Ends a drag the first finger had begun; if one finger stays after the pinch, update starts a
  // new drag with a fresh offset.
  prst_dole = false;
  if (!SlikaPrava) return;
  // Position minus this frame's movement is where each finger was before. Fingers now 200 pixels
  // apart that each moved 10 outwards give pre = 180 and a factor of 1.1.
  const float pre = razmak(a.position - a.deltaPosition, b.position - b.deltaPosition);
  SlikaPrava->setLocalScale(crop_framing::pinched(SlikaPrava->localScale(), pre, razmak(a.position, b.position)));
}

// The finger's point in the quad's own space, seen through the effects
// camera, so the picture stays under the finger while it is dragged.
Vec3 kontrolaCropEkran::tackaNaSlici(Vec2 ekran) const {
  if (!KameraSaEfektima) return {};
  const Vec3 svet = KameraSaEfektima->screenToWorldPoint({ekran.x, ekran.y, 1});
  // Taking the camera's position away makes its axis the origin, which is the centre of the square
  // that the quad's local position counts from.
  const Vec3 kamera = KameraSaEfektima->object().position();
  return {svet.x - kamera.x, svet.y - kamera.y, 0};
}

// Stores the finger's distance from the quad's centre, which jedanPrst subtracts in each held
// frame. Without a quad no drag begins and prst_dole stays as it was.
void kontrolaCropEkran::pocniPrevlacenje(Vec2 ekran) {
  if (!SlikaPrava) return;
  const Vec3 p = tackaNaSlici(ekran);
  razlika_po_x = p.x - SlikaPrava->localPosition().x;
  razlika_po_y = p.y - SlikaPrava->localPosition().y;
  prst_dole = true;
}

void kontrolaCropEkran::describe(FieldVisitor& v) const {
  v.field("ucitava", ucitava());
  v.field("sirina_slike", sirina_slike);
  v.field("visina_slike", visina_slike);
  v.field("pinch_prethodno", pinch_prethodno);
  v.field("prst_dole", prst_dole);
  v.field("minimalna_skala", minimalna_skala);
  v.field("_za_krajnju_poz_po_x", _za_krajnju_poz_po_x);
  v.field("_za_krajnju_poz_po_y", _za_krajnju_poz_po_y);
  v.field("SlikaPrava", SlikaPrava);
  v.field("kolajder_za_sliku", kolajder_za_sliku);
  v.field("grid", grid);
}
