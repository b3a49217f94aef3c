#pragma once
#include "engine/scene/component.h"

// The weekly reminders: three scheduled on the native side each time the app
// goes to the background or closes (numbering reset first), with three
// different texts of the current language; the hub cancels them when the app
// comes back. One instance lives for the whole run; a second removes its own
// object.
class Notifikacije : public engine::Component {
 public:
  ENGINE_COMPONENT(Notifikacije)

  void Zakazi_notifikacije();
  void Otkazi_sve_notifikacije();

  const engine::MessageTable* messages() const override;
  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void onDestroy() override;
};
