#pragma once
#include <cstdint>
#include <string>

#include "app/core/tap_buttons.h"
#include "engine/scene/component.h"

// Stands where a screen or dialog of a later version will be, so that the
// way into it is no dead end: it says so on screen and in the log when it
// opens, and its close button (and the back key, where `backZatvara`) switch
// it off and `povratak`, if set, on.
class ScreenToCome : public engine::Component {
 public:
  ENGINE_COMPONENT(ScreenToCome)

  std::string poruka;  // the line of the log, naming what is to come
  engine::SceneObject* dugme_zatvori = nullptr;
  engine::SceneObject* povratak = nullptr;
  bool backZatvara = false;

  void Zatvori();

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  TapButtons dugmad_;
  std::uint64_t ukljucenUFrejmu_ = 0;
};
