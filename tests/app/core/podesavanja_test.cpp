/*
 * Checks the app settings, from pure rules up to whole runs. The first tests call static members
 * or read defaults; those on StartUp start an engine and add PokretanjePodesavanja, which loads
 * the switches from the preferences and applies them as it is added. The last test builds the full
 * scene on an in-memory disk that it can make fail, then follows a failed save from the pause that
 * triggers it to the notice and the log.
 */
#include "app/core/podesavanja.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/scene/scene_entry.h"
#include "engine/devices/audio_system.h"
#include "engine/graphics/text_mesh.h"
#include "engine/platform/memory_file_system.h"
#include "engine/platform/preferences.h"
#include "tests/app/app_fixture.h"

using Aspect = Podesavanja::AspecRatio;

namespace {

TEST(Podesavanja, AspectClassesFollowHeightOverWidth) {
  struct Case {
    int w, h;
    Aspect expected;
  };
  // 1710 / 1000 = 1.71 lies between 1.667 and 1.778 and takes the lower class; ratios above 1.778
  // stay _9_16, and a landscape 0.5625 falls to _3_4.
  const Case cases[] = {
      {1080, 1920, Aspect::_9_16}, {1080, 1800, Aspect::_9_15}, {1200, 1920, Aspect::_10_16},
      {800, 1200, Aspect::_10_15}, {1536, 2048, Aspect::_3_4},  {1080, 2160, Aspect::_9_16},
      {1080, 2280, Aspect::_9_16}, {1000, 1710, Aspect::_9_15}, {1000, 1610, Aspect::_10_16},
      {1000, 1410, Aspect::_3_4},  {1920, 1080, Aspect::_3_4},
  };
  for (const Case& c : cases) EXPECT_EQ(Podesavanja::classifyAspect(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(Podesavanja, NamesInCapitals) {
  Podesavanja defaults;
  EXPECT_EQ(Podesavanja::imena_efekata[4], "HighFive");
  EXPECT_EQ(Podesavanja::imena_efekata_upper[4], "HIGHFIVE");
  EXPECT_EQ(Podesavanja::imena_efekata_upper[42], "BLUEDAY");
  EXPECT_EQ(defaults.ukupan_broj_efekata, 60);
  EXPECT_EQ(defaults.ime_foldera, "/Vistora");
}

class StartUp : public app_testing::AppFixture {};

TEST_F(StartUp, FirstLaunchStoresTheSwitchesAndPlaysAtFullVolume) {
  startEngine(1080, 1800);
  scene().createObject("Podesavanja").addComponent<PokretanjePodesavanja>();
  auto& prefs = engine->preferences();
  // The fallback of -1 tells a key that was never stored from one stored as 0.
  EXPECT_EQ(prefs.getInt("sound_on", -1), 1);
  EXPECT_EQ(prefs.getInt("notifications_on", -1), 1);
  EXPECT_EQ(prefs.getInt("widget_on", -1), 0);
  EXPECT_TRUE(podesavanja().sound_on);
  EXPECT_FALSE(podesavanja().widget_on);
  EXPECT_FLOAT_EQ(engine->audio().volume(), 1.0f);
  EXPECT_EQ(engine->targetFrameRate(), 300);
  EXPECT_EQ(podesavanja().myAspectRatio, Aspect::_9_15);
}

TEST_F(StartUp, StoredSwitchesReadAsOnOnlyWhenOne) {
  startEngine();
  engine->preferences().setInt("sound_on", 0);
  // Neither 0 nor 1, so a plain "not zero" check would read it as on.
  engine->preferences().setInt("notifications_on", 2);
  engine->preferences().setInt("widget_on", 1);
  scene().createObject("Podesavanja").addComponent<PokretanjePodesavanja>();
  EXPECT_FALSE(podesavanja().sound_on);
  EXPECT_FALSE(podesavanja().notifications_on);
  EXPECT_TRUE(podesavanja().widget_on);
  EXPECT_FLOAT_EQ(engine->audio().volume(), 0.0f) << "silent from the first frame";
}

// Going to the background saves; a data folder that takes no writes is told on screen
// the first time in a run only, every failure is logged, and the app runs on and saves
// again once it can. Each case is a new run, so the notice comes back in the second.
TEST_F(StartUp, AFailedSaveIsShownOncePerRunAndTheAppGoesOn) {
  struct Case {
    const char* what;
    bool readOnly;
    std::optional<std::size_t> capacity;
    const char* logged;
  };
  const Case cases[] = {
      {"read-only data folder", true, std::nullopt, "Read-only file system"},
      {"full disk", false, 64, "No space left on device"},
  };
  // Points at the file system of the current run, which the engine owns; the factory below sets it
  // anew for each run.
  engine::MemoryFileSystem* disk = nullptr;
  filesBackend = [&](engine::Log& log) {
    auto memory = std::make_unique<engine::MemoryFileSystem>(log);
    memory->createDirectories(dataDir.string());
    disk = memory.get();
    return memory;
  };
  auto toBackgroundAndBack = [&] {
    engine->setPaused(true);
    engine->setPaused(false);
    frames(1);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startEngine(180, 320);  // small, so the sanitized run stays short
    buildScene(*engine);
    frames(2);
    // A reference, so the later checks read the text as it is then; it belongs to this run's scene
    // and must not be used after the next start.
    const std::string& notice = scene().findByPath("/KratkaPoruka/Tekst")->getComponent<engine::TextMesh>()->text;
    // The fault comes after the start, so startup itself meets a writable disk.
    disk->setReadOnly(c.readOnly);
    disk->setCapacity(c.capacity);
    for (const char* shown : {"Settings could not be saved", ""}) {
      toBackgroundAndBack();
      EXPECT_EQ(notice, shown);
      frames(4 * 60);
      EXPECT_EQ(notice, "") << "the notice's time is up";
    }
    const auto lines = engine->log().recent();
    // Both failed saves are logged, though only the first was shown.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(c.logged) != std::string::npos; }),
              2);

    disk->setReadOnly(false);
    disk->setCapacity(std::nullopt);
    toBackgroundAndBack();
    EXPECT_TRUE(disk->readFile(engine->preferences().filePath())) << "saved once the folder takes writes";
    EXPECT_EQ(notice, "");
  }
}

}  // namespace
