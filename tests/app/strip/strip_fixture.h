/*
 * Builds a small scene around the effect strip, so that tests can drive the strip by frames and
 * screen points. startScene makes what the strip depends on: engine, camera, sounds, catalogue,
 * caption and screen object. addStrip then builds the strip on that screen and looks up its
 * controller, row and slider, which the later helpers dereference. A test calls build for the
 * usual set-up, or the two steps itself when it has to change something in between.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/core/zvuci.h"
#include "app/effects/kontrola_efekata.h"
#include "app/effects/kontroler_poredjaj_efekte.h"
#include "app/effects/slajder_i_kliker.h"
#include "app/effects/slajder_za_efekte.h"
#include "app/scene/effect_strip.h"
#include "app/scene/scene_parts.h"
#include "engine/devices/audio_system.h"
#include "engine/devices/null_audio_backend.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/audio_source.h"
#include "tests/app/app_fixture.h"

namespace strip_testing {

// Stands in for the look-name caption: counts the starts it is asked for.
class CaptionProbe : public engine::Component {
 public:
  ENGINE_COMPONENT(CaptionProbe)
  int starts = 0;
  void Pocni_Prikaz_Imena_Efekta() { ++starts; }
  const engine::MessageTable* messages() const override {
    static const engine::MessageTable table =
        engine::MessageTable::of<CaptionProbe>()
            .on("Pocni_Prikaz_Imena_Efekta", &CaptionProbe::Pocni_Prikaz_Imena_Efekta)
            .build();
    return &table;
  }
};

// A main camera, the sound player, the look catalogue, a caption and the
// effect strip on a camera screen.
class StripFixture : public app_testing::AppFixture {
 protected:
  // A 9:16 screen whose ratio stays below 1.8.
  static constexpr int kWidth = 216, kHeight = 384;

  // These pointers don't own their objects. They stay null until startScene sets the screen,
  // caption and catalogue, and addStrip sets the rest.
  engine::SceneObject* screen = nullptr;
  engine::SceneObject* captionObject = nullptr;
  engine::SceneObject* strip = nullptr;
  engine::SceneObject* row = nullptr;
  SlajderZaEfekte* controller = nullptr;
  Slajder_I_Kliker* slider = nullptr;
  kontrolaEfekata* catalogue = nullptr;
  CaptionProbe* caption = nullptr;

  // The screen class is set apart from the pixel size, so a caller that passes another width and
  // height has to pass the class that goes with them.
  void startScene(int width = kWidth, int height = kHeight,
                  Podesavanja::AspecRatio screenClass = Podesavanja::AspecRatio::_9_16) {
    startEngine(width, height);
    podesavanja().myAspectRatio = screenClass;
    scene_parts::addCamera(*engine, "Main Camera", 0);

    engine::SceneObject& sounds = scene().createObject("Zvuci");
    Zvuci& player = sounds.addComponent<Zvuci>();
    for (const char* name : {"klik", "okidac", "efekat", "mesanje"}) {
      auto clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{name, 44100, std::vector<float>(8, 0.f)});
      // All four sources sit on one object, and the list keeps the order of the names above. Each
      // clip is eight silent samples; effectClicks later tells them apart by clip name.
      player.zvuci_sve.push_back(&sounds.addComponent<engine::AudioSource>(clip));
    }

    catalogue = &scene().createObject("Efekti").addComponent<kontrolaEfekata>();
    captionObject = &scene().createObject("Fade_Ime_Efekta");
    caption = &captionObject->addComponent<CaptionProbe>();
    screen = &scene().createObject("HolderKamera");
  }

  void addStrip() {
    strip = &buildEffectStrip(*engine, *screen, {&catalogue->object(), captionObject});
    controller = strip->getComponent<SlajderZaEfekte>();
    row = controller->Parent_za_dugmice;
    slider = controller->skripta_za_slajder->getComponent<Slajder_I_Kliker>();
  }

  void build() {
    startScene();
    addStrip();
    frames(1);
  }

  float rowX() const { return row->localPosition().x; }
  // Gives -1 when no selection has been stored.
  int stored() const { return engine->preferences().getInt(SlajderZaEfekte::kSelectionKey, -1); }
  // Slots count from 1 and the table from 0, so slot 1 reads entry 0. Slot 0 is not a valid
  // argument.
  static int lookInSlot(int slot) { return kontrolerPoredjajEfekte::maper_mesta[static_cast<std::size_t>(slot - 1)]; }
  // The row's children are indexed by look, not by slot, hence the detour through the table.
  engine::SceneObject& buttonInSlot(int slot) const { return row->child(static_cast<std::size_t>(lookInSlot(slot))); }

  engine::Vec2 screenOf(engine::Vec3 world) {
    engine::Vec3 p = scene().find("Main Camera")->getComponent<engine::Camera>()->worldToScreenPoint(world);
    return {p.x, p.y};
  }
  // A screen point this far (world units) from an object's centre.
  engine::Vec2 beside(const engine::SceneObject& object, float dx, float dy = 0) {
    return screenOf(object.position() + engine::Vec3{dx, dy, 0});
  }

  // Puts the row somewhere as if it had been left there.
  void moveRowTo(float x) {
    row->setLocalPosition({x, 0, 0});
    // The slider has to take over the new position as well, because it moves the row itself.
    slider->stopAtRow();
  }
  // Runs frames until neither the strip nor the slider moves the row.
  void settle(int maxFrames = 900) {
    // Gives up quietly after maxFrames, so a test that needs the row at rest must check its
    // position afterwards.
    for (int i = 0; i < maxFrames && (controller->mrdaj || slider->bool_prst_gore); ++i) frames(1);
  }

  int effectClicks() {
    // The cast to a reference throws if the engine runs on another audio backend.
    auto& recorder = dynamic_cast<engine::NullAudioBackend&>(engine->audio().backend());
    int n = 0;
    for (auto& p : recorder.played()) n += p.clip == "efekat" ? 1 : 0;
    return n;
  }
};

}  // namespace strip_testing
