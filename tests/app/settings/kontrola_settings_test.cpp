/*
 * Opens the settings screen the way a user does and checks what its buttons change in the
 * settings, the stored preferences, the icons and the played sounds. Each test begins with
 * openSettings, which builds a scene, passes through the camera screen and only then taps the
 * settings button.
 */
#include "app/settings/kontrola_settings.h"

#include <gtest/gtest.h>

#include "app/scene/scene_entry.h"
#include "engine/devices/audio_system.h"
#include "engine/devices/null_audio_backend.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "tests/app/app_fixture.h"

using namespace engine;

namespace {

class Settings : public app_testing::AppFixture {
 protected:
  // Null until openSettings runs; each call points it at the component of the scene just built.
  kontrolaSettings* k = nullptr;
  void openSettings(const SceneOptions& options = {}) {
    startEngine();
    buildScene(*engine, options);
    openCameraScreen();
    frames(5);
    tap(*scene().find("dugme_settings"));
    frames(1);
    k = scene().find("skripta_settings")->getComponent<kontrolaSettings>();
  }
  // Casting by reference throws std::bad_cast if the engine runs on another backend than the null
  // one.
  int audibleSounds() const {
    int n = 0;
    for (const auto& sound : dynamic_cast<NullAudioBackend&>(engine->audio().backend()).played()) n += sound.audible;
    return n;
  }
};

TEST_F(Settings, SoundComesBackOnWithItsClickAndTheOnIcons) {
  openSettings();
  tap(*k->dugme_sound);
  ASSERT_FALSE(podesavanja().sound_on);
  // Counted after switching off, so only the second tap can add to it.
  int before = audibleSounds();
  tap(*k->dugme_sound);
  EXPECT_TRUE(podesavanja().sound_on);
  // The fallback -1 tells a stored 1 from a key never written.
  EXPECT_EQ(engine->preferences().getInt("sound_on", -1), 1);
  EXPECT_EQ(audibleSounds(), before + 1) << "the click follows the switch, so it is heard";
  EXPECT_TRUE(k->icon_sound_on->activeSelf());
  EXPECT_FALSE(k->icon_sound_off->activeSelf());
  EXPECT_TRUE(k->icon_sound_on_Android->activeSelf() && !k->icon_sound_off_Android->activeSelf())
      << "the pairs in step";
}

TEST_F(Settings, RatingFromTheSettingsSpendsTheAutomaticOffer) {
  openSettings();
  tap(*k->dugme_rate_this_app);
  EXPECT_EQ(engine->preferences().getInt("Rateovao", 0), 1);
}

TEST_F(Settings, TheCallerIdButtonIsASceneOption) {
  for (bool shown : {true, false}) {
    openSettings({.callerIdSettings = shown});
    EXPECT_EQ(k->dugme_calldorado_settings != nullptr, shown);
    EXPECT_EQ(scene().find("dugme_calldorado_settings") != nullptr, shown);
    for (const std::string& line : engine->log().recent())
      EXPECT_NE(line.rfind("warning: ", 0), 0u) << "a button left out is no fault: " << line;
    // Ends this round's engine before the next one starts; gtest calls it again after the test, so
    // it must bear a repeated call.
    TearDown();
  }
}

}  // namespace
