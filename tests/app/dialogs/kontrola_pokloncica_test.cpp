/*
 * Checks that the first kontrolaPokloncica keeps gift icons hidden and that a later one hides its
 * own before removing itself. Gifts builds keepers by hand in a bare scene, while the last test
 * uses the app's full scene. An icon can be switched on again, and a message sent by name then
 * hides it.
 */
#include "app/dialogs/kontrola_pokloncica.h"

#include <gtest/gtest.h>

#include "app/scene/scene_entry.h"
#include "tests/app/app_fixture.h"

using namespace engine;

namespace {

class Gifts : public app_testing::AppFixture {
 protected:
  SceneObject& icon(const char* name) { return scene().createObject(name); }
  kontrolaPokloncica& keeper(const char* name, std::vector<SceneObject*> icons) {
    SceneObject& o = scene().createObject(name);
    // Off while the icons are assigned, because the keeper hides them as it starts; on an active
    // object it would start with an empty list.
    o.setActive(false);
    auto& k = o.addComponent<kontrolaPokloncica>();
    k.pokloni = std::move(icons);
    o.setActive(true);
    return k;
  }
};

TEST_F(Gifts, OneKeeperHidesTheIconsAndASecondHidesItsOwnBeforeItGoes) {
  startEngine();
  SceneObject& first = icon("poklon_1");
  SceneObject& second = icon("poklon_2");
  kontrolaPokloncica& kp = keeper("kontrolaPokloncica", {&first});
  EXPECT_FALSE(first.activeSelf());
  keeper("drugi", {&second});
  frames(1);
  EXPECT_FALSE(second.activeSelf()) << "hidden by the second keeper before it removed itself";
  EXPECT_EQ(scene().find("drugi"), nullptr);
  EXPECT_EQ(app().KP, &kp);

  first.setActive(true);
  scene().find("kontrolaPokloncica")->sendMessage("IskljuciPokloneString", std::string("ignored"));
  EXPECT_FALSE(first.activeSelf());
}

TEST_F(Gifts, TheHomeScreensGiftStaysHiddenThroughScreenChanges) {
  startEngine();
  buildScene(*engine);
  frames(2);
  SceneObject* gift = scene().findByPath("/PocetniEkran/poklon");
  ASSERT_NE(gift, nullptr);
  EXPECT_FALSE(gift->activeSelf());
  openCameraScreen();
  frames(5);
  engine->input().pressKey("back");
  frames(1);
  engine->input().releaseKey("back");
  // These frames give a leftover key press time to reach the home screen, where it would show as a
  // request to quit.
  frames(3);
  EXPECT_TRUE(scene().find("PocetniEkran")->activeInScene());
  EXPECT_FALSE(engine->quitRequested()) << "the back key that left the camera is not the home screen's";
  EXPECT_FALSE(gift->activeSelf());
}

}  // namespace
