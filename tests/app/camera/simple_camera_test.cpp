/*
 * Tests the plain camera view on a small hand-built scene, and the file naming of ScreenShot
 * without an engine. The fixture wires a quad, a switch button and a hud camera to the view, then
 * switches the holder on so that the view starts with a full set of references. The tests go on
 * from there to switch devices, leave with the back key or launch with a single device.
 */
#include "app/camera/slikanje_sa_kamerom.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/camera/screen_shot.h"
#include "app/scene/scene_parts.h"
#include "engine/devices/camera_feed.h"
#include "engine/devices/input_state.h"
#include "engine/graphics/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/memory_file_system.h"
#include "tests/app/app_fixture.h"

using namespace engine;

namespace {

// The plain camera view where a scene places it: its quad, a hud camera and
// the switch button.
class SimpleCamera : public app_testing::AppFixture {
 protected:
  SlikanjeSaKameru* view = nullptr;
  SceneObject* quad = nullptr;
  SceneObject* button = nullptr;

  void launch(std::string cameras) {
    startEngine(1080, 1920, std::move(cameras));
    Camera& hud = scene_parts::addCamera(*engine, "Main Camera", 0);
    SceneObject& holder = scene().createObject("Slikanje");
    // The holder stays off while the view's references are filled in. Were it active, the view
    // could start before its quad, button and camera are set.
    holder.setActive(false);
    quad = &scene().createObject("SlikaPrava", &holder);
    button = &scene_parts::addButton(*engine, holder, "SwitchCameraDugme", {2, -4, 0}, {1, 1}, {});
    view = &holder.addComponent<SlikanjeSaKameru>();
    view->SlikaPrava = quad;
    view->switchCameraDugme = button;
    view->HudCamera = &hud;
    holder.setActive(true);
    frames(10);
  }
};

TEST_F(SimpleCamera, TheFirstDeviceFillsTheViewAndTheSwitchTakesTheOther) {
  launch("synthetic:back@1920x1080r0,front@640x480r90");
  // The first device in the list is taken whatever its facing; here it is the back camera.
  EXPECT_EQ(view->deviceName, "Synthetic Back");
  EXPECT_TRUE(quad->activeSelf());
  EXPECT_EQ(quad->localScale(), (Vec3{5.02f, 6.7f, 1})) << "a landscape feed always gets 6.7";
  // The folder exists before a photo has been taken.
  EXPECT_TRUE(std::filesystem::is_directory(dataDir / "Brenlow"));
  tap(*button);
  frames(10);
  EXPECT_EQ(view->red_brojKamere, 1);
  EXPECT_EQ(view->deviceName, "Synthetic Front");
  EXPECT_FLOAT_EQ(quad->localScale().y, 5.02f) << "turned a quarter: the sides swap";
  // The key is held for one frame and then released, so a step sees it pressed. Back stops the
  // feed but leaves the feed object in place.
  engine->input().pressKey("back");
  frames(1);
  engine->input().releaseKey("back");
  frames(1);
  EXPECT_FALSE(view->TeksturaKamera->isPlaying());
}

TEST_F(SimpleCamera, OneDeviceHidesTheSwitch) {
  launch("synthetic:front");
  // With a single device the button is switched off entirely, not just dimmed.
  EXPECT_FALSE(button->activeSelf());
}

TEST(ScreenShotNames, UnsafeCharactersBecomeDashesAndNothingIsReplaced) {
  Log log;
  MemoryFileSystem files(log);
  files.createDirectories("/d");
  EXPECT_EQ(ScreenShot::imeFajla(files, "/d", "14:07:09"), "/d/Screen14-07-09.png");
  // Both the slash and the space turn into dashes.
  EXPECT_EQ(ScreenShot::imeFajla(files, "/d", "2/3 PM"), "/d/Screen2-3-PM.png");
  files.writeFileAtomic("/d/Screen14-07-09.png", "x");
  // A name already taken gets a number before the extension, starting at 2.
  EXPECT_EQ(ScreenShot::imeFajla(files, "/d", "14:07:09"), "/d/Screen14-07-09-2.png");
}

}  // namespace
