#pragma once
#include <string>

#include "engine/scene/component.h"

namespace engine {
class TextMesh;
}

// A short line over every screen for a few seconds: how the app tells the
// user that something they asked for did not happen (a photo not stored).
// One per scene, reached through the app context.
class KratkaPoruka : public engine::Component {
 public:
  ENGINE_COMPONENT(KratkaPoruka)

  engine::TextMesh* tekst = nullptr;
  float trajanje = 3;  // seconds a line stays

  // Shows entry `unos` of the language files (app/localisation/unosi.h)
  // through the scene's notice, if it has one.
  static void prikazi(const engine::Component& from, int unos);
  void Prikazi(int unos);

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  engine::Routine Sakrij();
};
