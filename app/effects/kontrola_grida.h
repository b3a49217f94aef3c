#pragma once
#include "engine/scene/component.h"

// The grid over the crop square: every child's sprite shows at a fixed
// transparency whenever the picture is touched, fades out quickly and is
// cleared a fixed time after the last touch.
class kontrolaGrida : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaGrida)

  bool animacija = false;  // the fade is running
  float koef = 10;         // fade speed, alpha units per second
  float alpha = 7;         // the fade's value; the grid shows at most 0.6 of it

  // (Re)starts the flash: full fade value and a fresh hide timer.
  void Prikazi_Efekat();
  // Makes the grid invisible at once.
  void Prekidaj_Efekat();

  const engine::MessageTable* messages() const override;
  void describe(engine::FieldVisitor& v) const override;

 protected:
  void onEnable() override { Prikazi_Efekat(); }
  void update() override;

 private:
  engine::Routine Cekaj_Pa_Iskljuci();
  void setAlpha(float a);
};
