#pragma once
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace hub_testing {

// What the screens built elsewhere would receive from the hub, each call as
// "Method(argument)" in order; they do just enough switching for the flows.
class StandIn : public engine::Component {
 public:
  std::vector<std::string> calls;

 protected:
  void record(const std::string& method, const std::string& argument = {});
};

// The home screen's controller, on a child of the home root.
class StandInHome : public StandIn {
 public:
  ENGINE_COMPONENT(StandInHome)
  engine::SceneObject* crop = nullptr;

  void Paljenje_Pocetnog_Ekrana();
  void Izabrana_Slika(const std::string& s);
  void ProsoPredPermisijuZaKameru(const std::string& s) { record("ProsoPredPermisijuZaKameru", s); }
  void ProsoPredPermisijuZaGaleriju(const std::string& s) { record("ProsoPredPermisijuZaGaleriju", s); }
  void DobioPermisijuZaKameru(const std::string& s) { record("DobioPermisijuZaKameru", s); }
  void DobioPermisijuZaGaleriju(const std::string& s) { record("DobioPermisijuZaGaleriju", s); }
  // The crop screen's back: a watched pick from the home screen.
  void IzKamereUGaleriju();
  const engine::MessageTable* messages() const override;
};

// The camera screen's controller, on "HolderKamera".
class StandInCamera : public StandIn {
 public:
  ENGINE_COMPONENT(StandInCamera)
  void DobioPermisijuZaGaleriju(const std::string& s) { record("DobioPermisijuZaGaleriju", s); }
  void PokreniKameruPonovo(const std::string& s) { record("PokreniKameruPonovo", s); }
  const engine::MessageTable* messages() const override;
};

// The gallery's controller; its go-home step.
class StandInGallery : public StandIn {
 public:
  ENGINE_COMPONENT(StandInGallery)
  engine::SceneObject* home = nullptr;
  void IdiNaHomeEkran();
  const engine::MessageTable* messages() const override;
};

// The reminder scheduler.
class StandInReminders : public StandIn {
 public:
  ENGINE_COMPONENT(StandInReminders)
  void Zakazi_notifikacije() { record("Zakazi_notifikacije"); }
  const engine::MessageTable* messages() const override;
};

}  // namespace hub_testing
