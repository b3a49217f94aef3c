#include "app/effects/fade_ime_efekta.h"

#include <gtest/gtest.h>

#include "app/core/app_context.h"
#include "app/scene/scene_entry.h"
#include "engine/animation/animator.h"
#include "tests/app/app_fixture.h"

using namespace engine;

namespace {

class Caption : public app_testing::AppFixture {
 protected:
  FadeImeEfekta* caption = nullptr;
  SceneObject* name = nullptr;

  void SetUp() override {
    startEngine(270, 480);  // a small screen: these frames are about time, not pixels
    buildScene(*engine);
    frames(2);
    scene().findByPath("/HolderKamera")->setActive(true);  // as the home screen's camera button does
    frames(90);                                            // the camera screen's own first caption is over
    caption = scene().find("Fade_Ime_Efekta")->getComponent<FadeImeEfekta>();
    name = &caption->object().child(1);
  }
  // Selects look `index` as the catalogue does, then asks for its caption.
  bool shows(int index) {
    caption->Prekidaj_Prikaz_Imena_Efekta();
    appContext(*engine).podesavanja.indeks_efekta = index;
    caption->Pocni_Prikaz_Imena_Efekta();
    return caption->animacija && name->activeSelf();
  }
};

TEST_F(Caption, ShowsOnlyWhenTheLookChanges) {
  int launched = caption->prethodni_indeks_efekta;
  EXPECT_FALSE(shows(launched)) << "the same look twice";
  EXPECT_TRUE(shows(10));
  EXPECT_EQ(name->getComponent<Animator>()->currentState(), "textEffect");
  EXPECT_FALSE(shows(10));
  EXPECT_TRUE(shows(launched)) << "another look and back";
}

TEST_F(Caption, StopsAtOnceAndRemembersTheLookAcrossScreens) {
  ASSERT_TRUE(shows(10));
  caption->Prekidaj_Prikaz_Imena_Efekta();
  EXPECT_FALSE(caption->animacija);
  EXPECT_FALSE(name->activeSelf());
  EXPECT_FALSE(caption->object().child(0).activeSelf());
  EXPECT_FALSE(name->getComponent<Animator>()->isPlaying());
}

TEST_F(Caption, ComingBackToTheScreenWithTheSameLookShowsNone) {
  int launched = caption->prethodni_indeks_efekta;
  SceneObject* screen = scene().findByPath("/HolderKamera");
  screen->setActive(false);
  screen->setActive(true);  // the strip selects the stored look again
  frames(1);
  EXPECT_FALSE(caption->animacija);
  EXPECT_FALSE(name->activeSelf());
  EXPECT_EQ(caption->prethodni_indeks_efekta, launched);
}

}  // namespace
