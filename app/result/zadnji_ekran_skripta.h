#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/core/tap_buttons.h"
#include "app/gallery/photo_planes.h"
#include "engine/core/image.h"
#include "engine/graphics/material.h"
#include "engine/scene/component.h"

class FramingJob;

// The result screen: each time it opens it captures the whole screen as a
// photo into its own folder ("My Tarsk" in the data folder), shows it, and
// lets the user page through, delete and frame the photos there. It reaches
// the top interface object only by the names Deaktiviraj_Sve_Tekstove (on
// opening) and Deaktiviraj_Slikanje (to be closed). Encoding, decoding and
// framing run off the main thread. Main thread only.
class ZadnjiEkranSkripta : public engine::Component {
 public:
  ENGINE_COMPONENT(ZadnjiEkranSkripta)
  ZadnjiEkranSkripta();
  ~ZadnjiEkranSkripta() override;

  static constexpr const char* kImeFoldera = "/My Tarsk";
  static constexpr double kCekanjeSnimka = 5;  // for the capture, from its request

  std::vector<std::string> fajlovi_;
  int trenutni_r_b_slike = 0;
  std::string putanja;             // the photo the last opening captured
  std::string putanjaZaSerovanje;  // the last framed picture; empty after a framing that failed
  bool pustena_animacija_dugmeta = false;
  engine::SceneObject* transform_koji_se_animira = nullptr;

  std::vector<engine::SceneObject*> Privremeno_Iskljuci;  // hidden while the capture runs
  engine::SceneObject* slika = nullptr;
  engine::SceneObject* tabla = nullptr;
  engine::MaterialPtr mat_slike;
  engine::SceneObject* slika_pom = nullptr;
  engine::SceneObject* tabla_pom = nullptr;
  engine::MaterialPtr mat_slike_pom;
  engine::SceneObject* Slika_Sve = nullptr;
  engine::SceneObject* Slika_Sve_pom = nullptr;
  engine::SceneObject* kolajder = nullptr;    // the tap shield of the capture
  std::vector<engine::SceneObject*> dugmici;  // laid out in a row, the active ones in order
  engine::SceneObject* dugme_sledeca_slika = nullptr;
  engine::SceneObject* dugme_prethodna_slika = nullptr;
  engine::SceneObject* dugme_delete = nullptr;
  engine::SceneObject* dugme_photos = nullptr;
  engine::SceneObject* dugme_share = nullptr;
  engine::SceneObject* dugme_share_twit = nullptr;
  engine::SceneObject* dugme_share_insta = nullptr;
  engine::SceneObject* dugme_close = nullptr;
  engine::SceneObject* TopInterfejs = nullptr;
  std::shared_ptr<const engine::Image> predefinisanaTekstura;  // the frame

  std::string folder() const;
  void Osvezi_Listu_Slika();
  void Sledeca_slika(int plus_minus);
  void Delete();
  // Framing the photo shown (Share_Twit does the same): the framed picture is
  // written beside the photos under the local time and kept in
  // putanjaZaSerovanje once it is whole.
  void Share();
  void Share_Twit();
  void Ukljuci_one_privremeno_iskljucene_elemente();
  void PostaviDugmice();
  void Klik_na_dole_na_dugme(engine::SceneObject* dugme);
  bool framing() const { return !framings_.empty(); }

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onPause(bool paused) override;

 private:
  using Plane = PhotoPlanes::Plane;
  void Prikazi_Sliku(const std::string& put, engine::SceneObject* slika_, Plane& plane);
  void zatvori();
  void vratiIzgledDugmeta();
  engine::Routine snimanje();
  engine::Routine slajd(int plus_minus);
  void pratiOkvire();

  std::unique_ptr<PhotoPlanes> planes_;
  std::vector<std::shared_ptr<FramingJob>> framings_;
  TapButtons taps_;
};
