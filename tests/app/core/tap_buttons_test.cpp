/*
 * Drives two buttons with simulated presses to check when TapButtons lets a tap act and when Zvuci
 * makes a sound. TapRules builds the scene, TwoButtons polls its TapButtons on each update, and an
 * accepted tap asks for sound 0 and then adds a letter to acted. The tests compare that list with
 * the audible plays recorded by the null audio backend. build() must run first, since it sets the
 * pointers the tests aim at.
 */
#include "app/core/tap_buttons.h"

#include <gtest/gtest.h>

#include "app/core/zvuci.h"
#include "app/scene/scene_parts.h"
#include "engine/devices/audio_system.h"
#include "engine/devices/null_audio_backend.h"
#include "engine/runtime/audio_source.h"
#include "tests/app/app_fixture.h"

using namespace engine;

namespace {

// A controller with two buttons under one tap rule; each action clicks.
class TwoButtons : public Component {
 public:
  ENGINE_COMPONENT(TwoButtons)
  TwoButtons(TapButtons::Rule rule, SceneObject* a, SceneObject* b) : buttons(rule) {
    buttons.add(a, [this] {
      Zvuci::pusti(*this, 0);
      acted.push_back("A");
    });
    buttons.add(b, [this] {
      Zvuci::pusti(*this, 0);
      acted.push_back("B");
    });
  }
  TapButtons buttons;
  std::vector<std::string> acted;

 protected:
  // Input is looked at once a frame; without this poll no action would run.
  void update() override { buttons.poll(engine()); }
};

class TapRules : public app_testing::AppFixture {
 protected:
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
  SceneObject* background = nullptr;

  TwoButtons& build(TapButtons::Rule rule) {
    startEngine(540, 960);
    scene_parts::addCamera(*engine, "Main Camera", 0);
    SceneObject& sounds = scene().createObject("Zvuci");
    auto clip = std::make_shared<const AudioClip>(AudioClip{"klik", 44100, std::vector<float>(10, 0.f)});
    // One sound is registered, so 0 is the only valid index; its samples are all zero, as the
    // tests count plays and not what is heard.
    sounds.addComponent<Zvuci>().zvuci_sve.push_back(&sounds.addComponent<AudioSource>(clip));
    SceneObject& root = scene().createObject("Screen");
    a = &scene_parts::addButton(*engine, root, "dugme_a", {-1.5f, 0, 0}, {1, 1}, Color::white());
    b = &scene_parts::addButton(*engine, root, "dugme_b", {1.5f, 0, 0}, {1, 1}, Color::white());
    // Lies behind the buttons, so it takes a press only where neither of them is; centred 1.5 to
    // each side, the two unit-sized buttons do not overlap.
    background = &scene_parts::addButton(*engine, root, "pozadina", {0, 0, 1}, {10, 10}, Color::black());
    return root.addComponent<TwoButtons>(rule, a, b);
  }
  std::size_t clicks() {
    // A cast to a reference throws if the engine runs on another backend, so a wrong setup cannot
    // pass as zero clicks.
    auto& recorder = dynamic_cast<NullAudioBackend&>(engine->audio().backend());
    std::size_t n = 0;
    for (auto& p : recorder.played()) n += p.audible ? 1 : 0;
    return n;
  }
  Vec2 empty() { return {5, 5}; }  // a corner with no collider
};

TEST_F(TapRules, StandardRuleNeedsPressAndReleaseOnTheSameButton) {
  TwoButtons& c = build(TapButtons::Rule::Standard);
  press(screenPointOf(*a));
  move(screenPointOf(*b));
  release(screenPointOf(*b));
  EXPECT_TRUE(c.acted.empty()) << "slid from A to B: nothing";
  EXPECT_EQ(clicks(), 0u);

  press(screenPointOf(*a));
  move(empty());
  move(screenPointOf(*a));
  release(screenPointOf(*a));
  EXPECT_EQ(c.acted, (std::vector<std::string>{"A"})) << "off and back onto A: once";
  EXPECT_EQ(clicks(), 1u);

  press(screenPointOf(*background));
  release(screenPointOf(*a));
  EXPECT_EQ(c.acted, (std::vector<std::string>{"A", "A"})) << "the pressed button is still A";

  press(screenPointOf(*a));
  release(empty());
  EXPECT_EQ(c.acted.size(), 2u) << "a release over nothing does nothing";
}

TEST_F(TapRules, ReleaseOnlyActsOnTheButtonUnderTheRelease) {
  TwoButtons& c = build(TapButtons::Rule::ReleaseOnly);
  // The same path under Standard would do nothing here, as no button was pressed before it.
  press(screenPointOf(*background));
  release(screenPointOf(*b));
  EXPECT_EQ(c.acted, (std::vector<std::string>{"B"}));
}

TEST_F(TapRules, SilentWithSoundOffAndForUnknownIndexes) {
  TwoButtons& c = build(TapButtons::Rule::Standard);
  podesavanja().sound_on = false;
  tap(*a);
  EXPECT_EQ(c.acted.size(), 1u) << "the tap still acts";
  EXPECT_EQ(clicks(), 0u);
  podesavanja().sound_on = true;
  app().mZvuci->Pusti_Zvuk_Po_Indeksu(4);
  app().mZvuci->Pusti_Zvuk_Po_Indeksu(-1);
  EXPECT_EQ(clicks(), 0u);
  app().mZvuci->Pusti_Zvuk_0();
  EXPECT_EQ(clicks(), 1u);
}

TEST_F(TapRules, SecondSoundPlayerRemovesItself) {
  build(TapButtons::Rule::Standard);
  Zvuci* first = app().mZvuci;
  SceneObject& second = scene().createObject("Zvuci2");
  second.addComponent<Zvuci>();
  // The second player gets a frame to go; its whole object must vanish, not just the component.
  frames(1);
  EXPECT_EQ(app().mZvuci, first);
  EXPECT_EQ(scene().findByPath("/Zvuci2"), nullptr);
}

}  // namespace
