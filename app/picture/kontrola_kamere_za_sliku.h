#pragma once
#include <cstdint>

#include "app/core/tap_buttons.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

// The picture-effects screen: the picture framed on the crop screen, shown
// through the effects camera with the chosen look; the strip, swipes and
// shuffle change the look, the capture button stores the graded picture as a
// photo (the camera's capture routine, with this screen's differences) and
// opens the gallery; back returns to the crop square, and the switch button
// to the live camera.
class kontrolaKamereZaSlikuIzGalerijeUredjaja : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaKamereZaSlikuIzGalerijeUredjaja)

  engine::SceneObject* SlikaPrava = nullptr;
  engine::Camera* KameraSaEfektima = nullptr;
  engine::SceneObject* Za_Animaciju_Naslova = nullptr;
  engine::SceneObject* screenshot_dugme = nullptr;  // child 0 the normal look, 1 the pressed look
  engine::SceneObject* back_dugme = nullptr;
  engine::SceneObject* dugme_galerija_kamera = nullptr;  // child 1 (the camera look) shown here
  engine::SceneObject* dugme_settings = nullptr;
  engine::SceneObject* dugme_more_apps = nullptr;
  engine::SceneObject* dugme_flashlight = nullptr;  // the shuffle: child 1 normal, child 0 pressed
  engine::SceneObject* kontrola_efekata = nullptr;
  engine::SceneObject* skripta_pocetni_ekran = nullptr;
  engine::SceneObject* Galerija = nullptr;
  engine::SceneObject* HolderSettings = nullptr;
  engine::SceneObject* Kolajder = nullptr;
  engine::SceneObject* Interfejs_Za_Slikanje = nullptr;  // carries kontrolaInterfejsSlikanje

  void Podesi_Kameru();
  void PrstDoleScreenShot();
  void PrstGoreScreenShot();
  void PrstDoleNaShuffleEffect();
  void Proveri_i_Postavi_Flashlight_Dugme();
  void Podesi_Gallery_Camera_Switch_Dugme();
  void Shuffle_Effect();
  void PovratakNaPocetniEkran();
  void Ukljuci_Settings();
  void UkljuciGaleriju();
  void ScreenApplicationShot();
  void UkljuciLoader();
  void PovratakIzGalerije() {}

  const engine::MessageTable* messages() const override;
  void describe(engine::FieldVisitor& v) const override;

 protected:
  void onEnable() override;
  void update() override;

 private:
  engine::Routine iskljuciKolajder();

  std::uint64_t ukljucenUFrejmu_ = 0;
};
