/*
 * Runs the photo screen from entry to exit. onEnable takes over a fresh capture, lists the folder
 * and starts the najnovijaSlika routine, which shows the last photo of the list and has it
 * registered. After that update feeds the planes and polls the buttons; a step loads the spare
 * plane and starts slajd, which brings it in. The index moves as soon as a step begins, while
 * prikazana_putanja follows when the slide ends, and animacija_ukljucena blocks the buttons in
 * between. Leaving by Back restores what entry switched off, then hides the parent object.
 */
#include "app/gallery/kontrola_galerije.h"

#include <algorithm>
#include <utility>

#include "app/core/animacije_naslova.h"
#include "app/core/app_context.h"
#include "app/core/call_by_name.h"
#include "app/core/komunikacija.h"
#include "app/core/podesavanja.h"
#include "app/core/zvuci.h"
#include "app/effects/kontrola_efekata.h"
#include "app/gallery/photo_cache.h"
#include "app/gallery/photo_fit.h"
#include "app/gallery/photo_list.h"
#include "app/protocol/protocol.h"
#include "engine/devices/input_state.h"
#include "engine/platform/file_system.h"
#include "engine/runtime/engine.h"

using namespace engine;
using Prelaz = Podesavanja::Prelazi_Iz_Ekrana_U_Ekran;
using Stanje = Podesavanja::StanjeAplikacije;

namespace {
constexpr double kPauzaPrijePamcenja = 0.1;  // twice: the photo is registered 0.2 s after entry
// The photo shown, its two neighbours and the two last shown.
constexpr std::size_t kFotografijaUKesu = 5;

void switchAll(const std::vector<SceneObject*>& objects, bool on) {
  for (SceneObject* o : objects)
    if (o) o->setActive(on);
}
}  // namespace

kontrolaGalerije::kontrolaGalerije() = default;
kontrolaGalerije::~kontrolaGalerije() = default;

PhotoPlanes& kontrolaGalerije::planes() {
  if (!planes_) {
    planes_ = std::make_unique<PhotoPlanes>(engine(), kFotografijaUKesu);
    // The callback fits a photo to the screen by its width and height; the group keeps its own x,
    // so a fit does not move it sideways.
    planes_->setPlanes(Slika_Sve, mat_slike, Slika_Sve_pom, mat_slike_pom, [this](Plane& plane) {
      if (!plane.group) return;
      Vec2 screen = engine().screenSize();
      PhotoFit fit = fitPhoto(screen.y / screen.x, podesavanja(*this).myAspectRatio, plane.width, plane.height);
      plane.group->setLocalScale(fit.scale);
      plane.group->setLocalPosition({plane.group->localPosition().x, fit.position.y, fit.position.z});
    });
  }
  return *planes_;
}

std::string kontrolaGalerije::photoFolder() const { return engine().dataDirectory() + podesavanja(*this).ime_foldera; }

void kontrolaGalerije::Prikazi_Snimljenu_Sliku(const std::string& putanja, Image slika) {
  // Nothing is drawn here: the pixels wait in the cache under their path until Prikazi_Sliku asks
  // for that photo.
  planes().cache().put(putanja, std::move(slika));
}

void kontrolaGalerije::awake() {
  // Checks the flag at the tap, not when the button is added, so a tap during a slide is dropped.
  auto unlessSliding = [this](auto action) {
    return [this, action] {
      if (!animacija_ukljucena) action();
    };
  };
  taps_.add(dugme_sledeca_slika, unlessSliding([this] {
              if (fajlovi_.size() > 1) Sledeca_slika(1);
            }));
  taps_.add(dugme_prethodna_slika, unlessSliding([this] {
              if (fajlovi_.size() > 1) Sledeca_slika(-1);
            }));
  taps_.add(dugme_back, unlessSliding([this] {
              Zvuci::pusti(*this, 0);
              IskljuciGaleriju();
            }));
  taps_.add(dugme_home, unlessSliding([this] {
              Zvuci::pusti(*this, 0);
              // IdiNaHomeEkran leaves the transition alone, so a call by name keeps the one
              // already set.
              podesavanja(*this).trenutni_prelaz = Prelaz::iz_share_a_u_pocetni;
              IdiNaHomeEkran();
            }));
}

void kontrolaGalerije::onEnable() {
  // The loader goes first, so a failing step below cannot leave it up.
  IskljuciLoader();
  engine().releaseUnreferencedAssets();
  Podesavanja& p = podesavanja(*this);
  p.trenutnoStanjeAplikacije = Stanje::ShareGalerija;
  UkljucujeGaleriju();
  // The photo the capture has just written is in memory already.
  if (appContext(*this).poslednji_snimak.slika) {
    // Taking the capture empties the context, so the next entry does not meet it again.
    AppContext::Snimak snimak = std::exchange(appContext(*this).poslednji_snimak, {});
    Prikazi_Snimljenu_Sliku(snimak.putanja, *snimak.slika);
  }
  std::string folder = photoFolder();
  if (engine().files().isDirectory(folder))
    Osvezi_Listu_Slika();
  else
    engine().files().createDirectories(folder);
  restGroups();
  // A routine left from an earlier entry is ended first, so two cannot run side by side.
  stopRoutine("NajnovijaSlika");
  startRoutine(najnovijaSlika(), "NajnovijaSlika");
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) {
    auto* efekti = kontrola_efekata ? kontrola_efekata->getComponent<kontrolaEfekata>() : nullptr;
    int brojac = efekti ? efekti->brojac : -1;
    if (brojac >= 0 && brojac < Podesavanja::kBrojEfekata)
      hub->Flurry_Event("share : " + Podesavanja::imena_efekata[static_cast<std::size_t>(brojac)]);
  }
  Animacija_Naslova();
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->ProveriZadnjuSliku();
}

void kontrolaGalerije::onDisable() { restGroups(); }

// Despite its name this switches objects off: those of the screen the gallery was opened from.
// IskljuciGaleriju switches the same list back on by reading myUlazUGaleriju again, so that must
// not change while the gallery is open.
void kontrolaGalerije::UkljucujeGaleriju() {
  bool izGalerijeUredjaja = podesavanja(*this).myUlazUGaleriju != Podesavanja::UlazUGaleriju::ulazIzSlikanjaKamere;
  switchAll(izGalerijeUredjaja ? objekti_koji_treba_da_se_ukljuce_ulaz_iz_galerije_uredjaja
                               : objekti_koji_treba_da_se_ukljuce_ulaz_iz_kamere,
            false);
}

void kontrolaGalerije::Osvezi_Listu_Slika() {
  fajlovi_ = listPhotos(engine().files(), photoFolder());
  planes().cache().retain(fajlovi_);
}

Routine kontrolaGalerije::najnovijaSlika() {
  co_await EndOfFrame{};
  if (fajlovi_.empty()) {
    if (Parent_slike_za_rezoluciju_10_16_i_uze) Parent_slike_za_rezoluciju_10_16_i_uze->setActive(false);
    // An empty path makes Shareuj_Sliku refuse, as no photo is on screen.
    prikazana_putanja.clear();
    engine().log().info("kontrolaGalerije: no photo in " + photoFolder() + "; nothing to show");
    co_return;
  }
  trenutni_r_b_slike = static_cast<int>(fajlovi_.size()) - 1;
  // A copy, since onPause may replace fajlovi_ while this routine waits.
  std::string putanja = fajlovi_.back();
  Prikazi_Sliku(putanja, planes().visible());
  co_await WaitSeconds{kPauzaPrijePamcenja};
  stopRoutine("ZapamtiSliku");
  startRoutine(zapamtiPosle(putanja), "ZapamtiSliku");
}

// The path comes by value because the routine outlives the call that starts it.
Routine kontrolaGalerije::zapamtiPosle(std::string putanja) {
  co_await WaitSeconds{kPauzaPrijePamcenja};
  Zapamti_Sliku(putanja);
}

void kontrolaGalerije::Zapamti_Sliku(const std::string& putanja) {
  if (Komunikacija* hub = Komunikacija::Sistem(*this))
    hub->Android_Funkcija_String(protocol::native::OsveziGaleriju, putanja);
}

// A missing file leaves the plane and the path as they were, even if its pixels are in the cache.
// The path is recorded here only for the visible plane; for the spare one slajd does it once the
// slide is over, so a share during a slide still sends the old photo.
void kontrolaGalerije::Prikazi_Sliku(const std::string& put, Plane& plane) {
  if (!engine().files().exists(put)) return;
  if (&plane == &planes().visible()) prikazana_putanja = put;
  if (Parent_slike_za_rezoluciju_10_16_i_uze) Parent_slike_za_rezoluciju_10_16_i_uze->setActive(true);
  planes().show(put, plane);
}

void kontrolaGalerije::Sledeca_slika(int plus_minus) {
  if (fajlovi_.empty()) return;
  int n = static_cast<int>(fajlovi_.size());
  trenutni_r_b_slike += plus_minus;
  // Wraps at both ends for steps of one: with 5 photos, 4 + 1 becomes 0 and 0 - 1 becomes 4. A
  // larger step past the end would also land on 0.
  if (trenutni_r_b_slike >= n) trenutni_r_b_slike = 0;
  if (trenutni_r_b_slike < 0) trenutni_r_b_slike = n - 1;
  Prikazi_Sliku(fajlovi_[static_cast<std::size_t>(trenutni_r_b_slike)], planes().spare());
  stopRoutine("Slajd");
  startRoutine(slajd(plus_minus), "Slajd");
}

Routine kontrolaGalerije::slajd(int plus_minus) {
  animacija_ukljucena = true;
  co_await planes().slide(plus_minus);
  prikazana_putanja = planes().visiblePath();
  engine().releaseUnreferencedAssets();
  animacija_ukljucena = false;
}

// Stopping slajd midway skips its last line, so the flag has to be cleared here; otherwise the
// buttons would stay dead.
void kontrolaGalerije::restGroups() {
  stopRoutine("Slajd");
  animacija_ukljucena = false;
  planes().rest();
}

void kontrolaGalerije::Shareuj_Sliku(const std::string& paket_kojim_se_share_uje) {
  if (prikazana_putanja.empty()) {
    engine().log().info("kontrolaGalerije.Shareuj_Sliku: no photo shown; nothing to share");
    return;
  }
  if (Komunikacija* hub = Komunikacija::Sistem(*this))
    hub->Android_Funkcija_Dva_String_Parametra(protocol::native::Share_uj_sliku, prikazana_putanja,
                                               paket_kojim_se_share_uje);
}

void kontrolaGalerije::IskljuciGaleriju() {
  Podesavanja& p = podesavanja(*this);
  restGroups();
  if (p.myUlazUGaleriju != Podesavanja::UlazUGaleriju::ulazIzSlikanjaKamere) {
    // Set before the objects come on, so code run by their enabling already reads the new state.
    p.trenutni_prelaz = Prelaz::iz_share_a_u_kameru_za_sliku;
    p.trenutnoStanjeAplikacije = Stanje::SlikaIzGalerije;
    switchAll(objekti_koji_treba_da_se_ukljuce_ulaz_iz_galerije_uredjaja, true);
    if (kontrolerKamereZaSlikuIzGalerije)
      callByName(*this, kontrolerKamereZaSlikuIzGalerije, protocol::message::PovratakIzGalerije);
  } else {
    p.trenutni_prelaz = Prelaz::iz_share_a_u_kameru;
    p.trenutnoStanjeAplikacije = Stanje::Kamera;
    switchAll(objekti_koji_treba_da_se_ukljuce_ulaz_iz_kamere, true);
    if (kontrolerKamere) callByName(*this, kontrolerKamere, protocol::message::PovratakIzGalerije);
  }
  // Last, since this component lies under the parent and is disabled with it.
  if (SceneObject* parent = object().parent()) parent->setActive(false);
}

void kontrolaGalerije::IdiNaHomeEkran() {
  if (PocetniEkran) PocetniEkran->setActive(true);
  if (SceneObject* parent = object().parent()) parent->setActive(false);
}

void kontrolaGalerije::Animacija_Naslova() { naslovPriUlasku(*this, Za_Animaciju_Naslova); }

void kontrolaGalerije::IskljuciLoader() {
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->UgasiLoader();
}

void kontrolaGalerije::onPause(bool paused) {
  if (paused) return;
  Osvezi_Listu_Slika();
  // With no photos left, the screen stays as it was.
  if (fajlovi_.empty()) return;
  // The index follows the photo on screen, so the next step and a share
  // start from what the user sees; a photo gone meanwhile gives the newest.
  auto shown = std::find(fajlovi_.begin(), fajlovi_.end(), prikazana_putanja);
  if (shown != fajlovi_.end()) {
    // If photo 3 is shown and an earlier file was deleted, it is found at 2.
    trenutni_r_b_slike = static_cast<int>(shown - fajlovi_.begin());
  } else {
    trenutni_r_b_slike = static_cast<int>(fajlovi_.size()) - 1;
    Prikazi_Sliku(fajlovi_.back(), planes().visible());
  }
}

void kontrolaGalerije::update() {
  planes().update(fajlovi_, trenutni_r_b_slike);
  if (engine().input().keyUp("back")) {
    // The back key works during a slide too, as restGroups ends it; returning here skips the taps
    // on a screen already left.
    IskljuciGaleriju();
    return;
  }
  taps_.poll(engine());
}

const MessageTable* kontrolaGalerije::messages() const {
  static const MessageTable table = MessageTable::of<kontrolaGalerije>()
                                        .on(protocol::message::Shareuj_Sliku, &kontrolaGalerije::Shareuj_Sliku)
                                        .on(protocol::message::IdiNaHomeEkran, &kontrolaGalerije::IdiNaHomeEkran)
                                        .build();
  return &table;
}

void kontrolaGalerije::describe(FieldVisitor& v) const {
  v.field("fajlovi_", fajlovi_);
  v.field("trenutni_r_b_slike", trenutni_r_b_slike);
  v.field("animacija_ukljucena", animacija_ukljucena);
  v.field("prikazana_putanja", prikazana_putanja);
  v.field("Slika_Sve", Slika_Sve);
  v.field("Slika_Sve_pom", Slika_Sve_pom);
}
