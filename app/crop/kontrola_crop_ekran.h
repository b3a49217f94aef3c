#pragma once
#include <cstdint>
#include <memory>

#include "app/crop/crop_framing.h"
#include "engine/graphics/material.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine
class PictureLoad;
class kontrolaEfekata;

// The crop screen: the picked picture in the crop square, moved by a drag,
// scaled by a two-finger pinch (on the desktop Ctrl + wheel, which its host
// turns into a pinch), switched between fit and fill by the zoom buttons and
// the Z and X keys; limits apply when a gesture ends. Crop hands the framing
// to the picture-effects screen, Back returns to the device picker.
//
// The picture is read and decoded off the main thread while the loader
// shows; the quad shows nothing until it is there. A picture that cannot be
// read or decoded is logged, named in a short notice, and the app goes home.
class kontrolaCropEkran : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaCropEkran)

  kontrolaEfekata* skripta_kontrola_efekata = nullptr;
  engine::SceneObject* Za_Animaciju_Naslova = nullptr;
  engine::SceneObject* grid = nullptr;
  engine::SceneObject* dugme_back = nullptr;
  engine::SceneObject* dugme_crop = nullptr;  // child 0 the normal look, 1 the pressed look
  engine::SceneObject* dugme_zoom_in = nullptr;
  engine::SceneObject* dugme_zoom_out = nullptr;
  engine::SceneObject* kolajder_za_sliku = nullptr;
  engine::SceneObject* skripta_pocetni_ekran = nullptr;
  engine::MaterialPtr finalalnaSlikaMat;
  engine::SceneObject* SlikaPrava = nullptr;
  engine::Camera* KameraSaEfektima = nullptr;
  engine::SceneObject* temp_transform = nullptr;
  bool pinch_prethodno = false;
  bool prst_dole = false;
  float razlika_po_x = 0, razlika_po_y = 0;
  engine::Vec3 minimalna_skala{0, 0, 0};
  float _za_krajnju_poz_po_x = 0, _za_krajnju_poz_po_y = 0;
  // The picture's whole size, upright; its texture may hold fewer pixels.
  int sirina_slike = 0, visina_slike = 0;

  void Podesi_Kameru();
  void UcitajSliku();
  void PrikaziGrid();
  void Prst_Dole_Crop();
  void Prst_Gore_Crop();
  void Proveri_Polozaj_i_Skalu();
  void ZumirajSliku();
  void OdzumirajSliku();
  void EnableZoomButton(bool enable);
  void Crop();
  void Back();

  bool ucitava() const { return static_cast<bool>(ucitavanje_); }

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void preuzmiSliku();
  void neuspeh(const std::string& razlog);
  void citajTastere();
  void jedanPrst();
  void pinch();
  void pocniPrevlacenje(engine::Vec2 ekran);
  engine::Vec3 tackaNaSlici(engine::Vec2 ekran) const;
  crop_framing::Framing okvir() const;
  void postavi(const crop_framing::Framing& f);

  std::shared_ptr<PictureLoad> ucitavanje_;
  std::uint64_t ukljucenUFrejmu_ = 0;
};
