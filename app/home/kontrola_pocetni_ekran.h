#pragma once
#include <string>
#include <vector>

#include "app/core/tap_buttons.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

// The home screen, and the switcher of the picture flow: every move between
// home, the camera screen, the crop screen and the picture-effects screen
// switches their object lists here. It runs the permission steps before the
// camera or the device's picture picker opens, counts launches and offers the
// rate dialog, and quits the app on the back key. Lives on a child of the
// home root ("the home root" below is always that parent).
class kontrolaPocetniEkran : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaPocetniEkran)

  engine::SceneObject* dugme_camera = nullptr;
  engine::SceneObject* dugme_gallery = nullptr;
  engine::SceneObject* dugme_more_apps = nullptr;
  engine::SceneObject* RateDijalog_1 = nullptr;
  engine::SceneObject* PocetniEkran = nullptr;  // unset: the parent of this object, remembered
  std::vector<engine::SceneObject*> objekti_koji_se_ukljucuju_za_kameru;
  std::vector<engine::SceneObject*> objekti_koji_se_ukljucuju_za_galeriju;
  std::vector<engine::SceneObject*> objekti_koji_se_ukljucuju_za_crop;
  // Screens and dialogs that may lie over any screen (settings, the rate
  // dialogs): a picture sent in from outside must not leave them over the crop.
  std::vector<engine::SceneObject*> prozori_preko_ekrana;

  // --- screen switching
  void Paljenje_Pocetnog_Ekrana();
  void Pokreni_Kameru();
  void Pokreni_Galeriju();
  void Izabrana_Slika(const std::string&);
  void CropovanaSlika();
  void Back_Iz_Galerije_Na_Crop();
  void IzKamereUGaleriju();
  void IzGalerijeUKameru();
  void More_Apps();
  void UkljuciKameru(const std::string&);
  void UkljuciGaleriju(const std::string&);

  // --- permission steps (the arguments are ignored)
  void ProveriPermisijuZaKameru();
  void ProsoPredPermisijuZaKameru(const std::string&);
  void TraziPermisijuZaKameru();
  void DobioPermisijuZaKameru(const std::string&);
  void NijeDobioPermisijuZaKameru(const std::string&) {}
  void ProveriPermisijuZaGaleriju();
  void ProsoPredPermisijuZaGaleriju(const std::string&);
  void TraziPermisijuZaGaleriju();
  void DobioPermisijuZaGaleriju(const std::string&);
  void NijeDobioPermisijuZaGaleriju(const std::string&) {}

  bool CheckTimeAfterFirstStart() const;

  const engine::MessageTable* messages() const override;
  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;

 private:
  engine::SceneObject* pocetniEkran();
  void iskljuciPocetniEkran();
  void ponudiRateDijalog();
  engine::Routine Galerija();

  TapButtons dugmad_;
  std::uint64_t ukljucenUFrejmu_ = 0;  // input of that frame belonged to the screen before
};
