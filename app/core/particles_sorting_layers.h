#pragma once
#include <string>

#include "engine/scene/component.h"

// Each time its object is switched on, puts the object's particles on a
// named draw-order layer at an order within it and, when asked, gives them
// one of seven bright start colours at random.
class ParticlesSortingLayers : public engine::Component {
 public:
  ENGINE_COMPONENT(ParticlesSortingLayers)

  std::string ime_lejera = "Default";
  int rb_u_lejeru = 0;
  bool random_pocetna_boja = false;

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void onEnable() override;
};
