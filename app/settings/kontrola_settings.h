#pragma once
#include <vector>

#include "app/core/tap_buttons.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

// The settings screen, opened over either capture screen and returning to
// it: the sound switch, the picture-credits dialog, feedback, rating, more
// apps, the like page and the caller-ID service's settings. Lives on a child
// of the screen's holder; buttons in pairs (plain and "_Android", the two like
// buttons) act the same.
class kontrolaSettings : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaSettings)

  engine::SceneObject* SettingsiOS = nullptr;
  engine::SceneObject* SettingsAndroid = nullptr;
  std::vector<engine::SceneObject*> objekti_koji_treba_da_se_ukljuce_ulaz_iz_kamere;
  std::vector<engine::SceneObject*> objekti_koji_treba_da_se_ukljuce_ulaz_iz_galerije_uredjaja;
  engine::SceneObject* kontrolerKamere = nullptr;
  engine::SceneObject* kontrolerKamereZaSlikuIzGalerije = nullptr;
  engine::SceneObject* Dijalog_Timer = nullptr;
  engine::SceneObject* icon_sound_on = nullptr;
  engine::SceneObject* icon_sound_off = nullptr;
  engine::SceneObject* icon_sound_on_Android = nullptr;
  engine::SceneObject* icon_sound_off_Android = nullptr;

  engine::SceneObject* dugme_back = nullptr;
  engine::SceneObject* dugme_counter_timer = nullptr;
  engine::SceneObject* dugme_send_feedback = nullptr;
  engine::SceneObject* dugme_send_feedback_Android = nullptr;
  engine::SceneObject* dugme_rate_this_app = nullptr;
  engine::SceneObject* dugme_rate_this_app_Android = nullptr;
  engine::SceneObject* dugme_more_apps = nullptr;
  engine::SceneObject* dugme_more_apps_Android = nullptr;
  engine::SceneObject* dugme_sound = nullptr;
  engine::SceneObject* dugme_sound_Android = nullptr;
  engine::SceneObject* dugme_calldorado_settings = nullptr;
  engine::SceneObject* dugme_like_us_on_fb = nullptr;
  engine::SceneObject* dugme_like_us_on_fb_2 = nullptr;

  void ToggleSound();
  void Zatvori();

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  void prikaziIkoniceZvuka();
  const std::vector<engine::SceneObject*>& objektiEkranaIzKogJeOtvoren() const;

  TapButtons dugmad_;
};
