#pragma once
#include <memory>
#include <string>

#include "engine/graphics/material.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class CameraFeed;
class SceneObject;
}  // namespace engine

// The live camera screen: owns the camera feed and the preview quad, fits the
// quad to the feed, chooses and switches the camera device, restarts the feed
// after the app comes back, and reads the taps on its buttons.
class kontrolaKamere : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaKamere)

  engine::MaterialPtr finalalnaSlikaMat;
  std::shared_ptr<engine::CameraFeed> TeksturaKamera;
  int red_brojKamere = 0;
  int broj_kamera = 0;
  std::string deviceName;
  engine::SceneObject* SlikaPrava = nullptr;
  engine::Camera* KameraSaEfektima = nullptr;
  engine::SceneObject* Za_Animaciju_Naslova = nullptr;
  engine::SceneObject* Galerija = nullptr;
  engine::SceneObject* HolderSettings = nullptr;
  engine::SceneObject* pocetniEkran = nullptr;
  engine::SceneObject* skripta_pocetni_ekran = nullptr;
  engine::SceneObject* switch_kamera_dugme = nullptr;
  engine::SceneObject* screenshot_dugme = nullptr;
  engine::SceneObject* back_dugme = nullptr;
  engine::SceneObject* dugme_galerija_kamera = nullptr;
  engine::SceneObject* dugme_flashlight = nullptr;
  engine::SceneObject* dugme_timer = nullptr;
  engine::SceneObject* dugme_settings = nullptr;
  engine::SceneObject* dugme_more_apps = nullptr;
  engine::SceneObject* Text_Za_Timer = nullptr;
  int brojac_tajmer = 0;
  engine::SceneObject* Kolajder = nullptr;
  engine::SceneObject* Interfejs_Za_Slikanje = nullptr;  // carries kontrolaInterfejsSlikanje
  engine::SceneObject* kontrola_efekata = nullptr;

  static constexpr float kPolaVisineKamere = 5;  // the effects camera's half-height

  void Podesi_Kameru();
  engine::Routine StartCamera();
  void SwitchKamera();
  engine::Routine SwitchKameraKor();
  void PovratakNaPocetniEkran();
  void Ukljuci_Settings();
  void UkljuciGaleriju();
  void UpaliGaleriju();
  void IzKamereUGaleriju();
  void TraziPermisijuZaGaleriju();
  void DobioPermisijuZaGaleriju(const std::string&);
  void NijeDobioPermisijuZaGaleriju(const std::string&) {}
  void Pokreni_Galeriju();
  void PokreniKameruPonovo(const std::string&);
  void PovratakIzGalerije() {}
  void Shuffle_Effect();
  void UkljuciLoader();

  // --- the self-timer and the capture (kontrola_kamere_snimanje.cpp)
  void ToggleTimer();
  void Proveri_i_Postavi_Timer_Dugme();
  void TimerForScreenshot();
  void Promeni_Tekst_Za_Tajmer();
  void ScreenApplicationShot();

  const engine::MessageTable* messages() const override;
  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onPause(bool paused) override;

 private:
  engine::Routine galerijaKorutina();
  engine::Routine nastavakKorutina();
  void pokaziNormalnaDugmad();
  void zaustaviKameru();
  // A countdown cut short (the screen left) leaves nothing running.
  void prekiniOdbrojavanje();
};
