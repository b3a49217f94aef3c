#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/core/tap_buttons.h"
#include "app/gallery/photo_planes.h"
#include "engine/core/image.h"
#include "engine/graphics/material.h"
#include "engine/scene/component.h"

// The gallery screen: shows the newest photo of the photo folder, has it
// registered in the desktop's or device's picture collection 0.2 s after
// entry, pages through every photo with a slide, shares the photo shown
// (Shareuj_Sliku, called by name by the share menu) and goes back to the
// screen that opened it or home. Photos are decoded off the main thread and
// the neighbours of the one shown are decoded ahead (PhotoCache), so paging
// never waits for a decode on the main thread.
//
// Entry: set Podesavanja::myUlazUGaleriju and trenutni_prelaz, then switch the
// gallery's parent object on. The photo a capture leaves in the app context
// (AppContext::poslednji_snimak) is taken on entry and shown without reading
// or decoding its file; Prikazi_Snimljenu_Sliku does the same for a caller
// that holds the pixels itself. Main thread only.
class kontrolaGalerije : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaGalerije)
  kontrolaGalerije();
  ~kontrolaGalerije() override;

  std::vector<std::string> fajlovi_;
  int trenutni_r_b_slike = 0;
  bool animacija_ukljucena = false;
  // The photo on the visible plane: what Back, share and registration mean
  // by "the photo shown".
  std::string prikazana_putanja;

  engine::SceneObject* dugme_sledeca_slika = nullptr;
  engine::SceneObject* dugme_prethodna_slika = nullptr;
  engine::SceneObject* dugme_back = nullptr;
  engine::SceneObject* dugme_home = nullptr;
  engine::SceneObject* kontrola_efekata = nullptr;
  engine::SceneObject* Za_Animaciju_Naslova = nullptr;
  std::vector<engine::SceneObject*> objekti_koji_treba_da_se_ukljuce_ulaz_iz_kamere;
  std::vector<engine::SceneObject*> objekti_koji_treba_da_se_ukljuce_ulaz_iz_galerije_uredjaja;
  engine::SceneObject* kontrolerKamere = nullptr;
  engine::SceneObject* kontrolerKamereZaSlikuIzGalerije = nullptr;
  engine::SceneObject* PocetniEkran = nullptr;
  engine::SceneObject* Slika_Sve = nullptr;
  engine::MaterialPtr mat_slike;
  engine::SceneObject* Slika_Sve_pom = nullptr;
  engine::MaterialPtr mat_slike_pom;
  engine::SceneObject* Parent_slike_za_rezoluciju_10_16_i_uze = nullptr;

  static inline const engine::Vec3 kMirovanjePomocne = PhotoPlanes::kSpareRest;

  // The photo a capture has just written, with its pixels.
  void Prikazi_Snimljenu_Sliku(const std::string& putanja, engine::Image slika);

  void UkljucujeGaleriju();
  void Osvezi_Listu_Slika();
  void Sledeca_slika(int plus_minus);
  void Shareuj_Sliku(const std::string& paket_kojim_se_share_uje);
  void Zapamti_Sliku(const std::string& putanja);
  void IskljuciGaleriju();
  void IdiNaHomeEkran();
  void Animacija_Naslova();
  void IskljuciLoader();

  const engine::MessageTable* messages() const override;
  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onPause(bool paused) override;

 private:
  using Plane = PhotoPlanes::Plane;
  PhotoPlanes& planes();
  void Prikazi_Sliku(const std::string& put, Plane& plane);
  void restGroups();
  std::string photoFolder() const;
  engine::Routine najnovijaSlika();
  engine::Routine zapamtiPosle(std::string putanja);
  engine::Routine slajd(int plus_minus);

  std::unique_ptr<PhotoPlanes> planes_;
  TapButtons taps_;
};
