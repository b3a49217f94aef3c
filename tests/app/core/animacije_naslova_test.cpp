/*
 * Tests the sliding screen titles: the lookup tables, the motion of each clip, and the handover
 * between the moving titles and the camera screen's own fixed title. The fixture builds the full
 * scene and takes the animator from the app context. Tests either start a clip directly or switch
 * the camera screen off and on with a chosen transition, because the transition decides whether
 * titles slide. Time is counted in frames of 1/60 s.
 */
#include "app/core/animacije_naslova.h"

#include <gtest/gtest.h>

#include "app/core/app_context.h"
#include "app/scene/scene_entry.h"
#include "engine/animation/animation.h"
#include "tests/app/app_fixture.h"

using namespace engine;
using Naslov = AnimacijeNaslova::Naslov;
using Animacija = AnimacijeNaslova::Animacija;
using Prelaz = Podesavanja::Prelazi_Iz_Ekrana_U_Ekran;

namespace {

TEST(AnimacijeNaslova, MapsTitlesToChildrenAndMovementsToClips) {
  EXPECT_EQ(AnimacijeNaslova::VratiIndeksDeteta(Naslov::NaslovCrop), 0);
  EXPECT_EQ(AnimacijeNaslova::VratiIndeksDeteta(Naslov::NaslovGallery), 3);
  EXPECT_EQ(AnimacijeNaslova::VratiIndeksDeteta(Naslov::NaslovPhoto), 2);
  EXPECT_EQ(AnimacijeNaslova::VratiIndeksDeteta(Naslov::NaslovCamera), 1);
  // Values outside the enum give -1 here and an empty clip name below, so callers have to tell
  // these apart from real results.
  EXPECT_EQ(AnimacijeNaslova::VratiIndeksDeteta(static_cast<Naslov>(4)), -1);
  EXPECT_EQ(AnimacijeNaslova::VratiImeAnimacije(Animacija::Na_Desno), "naslov_na_desno");
  EXPECT_EQ(AnimacijeNaslova::VratiImeAnimacije(Animacija::Na_Levo), "naslov_na_levo");
  EXPECT_EQ(AnimacijeNaslova::VratiImeAnimacije(Animacija::S_Desna), "naslov_s_desna");
  EXPECT_EQ(AnimacijeNaslova::VratiImeAnimacije(Animacija::S_Leva), "naslov_s_leva");
  EXPECT_EQ(AnimacijeNaslova::VratiImeAnimacije(static_cast<Animacija>(-1)), "");
}

class Titles : public app_testing::AppFixture {
 protected:
  AnimacijeNaslova* anim = nullptr;
  SceneObject* cameraScreen = nullptr;
  SceneObject* cameraTitle = nullptr;

  void SetUp() override {
    startEngine(270, 480);  // a small screen: these frames are about time, not pixels
    buildScene(*engine);
    // The animator must have registered itself in the app context by now. If the ASSERT below
    // fails, the test body is not run.
    frames(2);
    anim = appContext(*engine).Anim;
    ASSERT_TRUE(anim);
    cameraScreen = scene().findByPath("/HolderKamera");
    cameraTitle = scene().findByPath("/HolderKamera/Za_Animaciju_Naslova");
  }
  // n must be a known title: the -1 for an unknown one would turn into a huge index in the cast.
  SceneObject& title(Naslov n) {
    return anim->object().child(static_cast<std::size_t>(AnimacijeNaslova::VratiIndeksDeteta(n)));
  }
  // Names come in child order, so NaslovCamera (1) is listed before NaslovGallery (3) whichever
  // was started first.
  std::vector<std::string> activeTitles() {
    std::vector<std::string> names;
    for (const auto& child : anim->object().children())
      if (child->activeSelf()) names.push_back(child->name());
    return names;
  }
  // The transition is set while the screen is off, because the screen acts on it when it is
  // switched on.
  void enterCameraScreenAfter(Prelaz move) {
    cameraScreen->setActive(false);
    appContext(*engine).podesavanja.trenutni_prelaz = move;
    cameraScreen->setActive(true);
  }
};

TEST_F(Titles, EachClipPlacesItsTitleAtItsStartMiddleAndEnd) {
  struct Case {
    Animacija movement;
    float start, middle, end;  // x at 0, 0.3 and 0.6 s
  };
  // The motion is not linear: halfway through, the title is 0.9 from the centre, not 1.6. Titles
  // leave slowly and then speed up, and arriving ones do the reverse.
  const Case cases[] = {
      {Animacija::Na_Desno, 0, 0.9f, 3.2f},
      {Animacija::Na_Levo, 0, -0.9f, -3.2f},
      {Animacija::S_Desna, 3.2f, 0.9f, 0},
      {Animacija::S_Leva, -3.2f, -0.9f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(AnimacijeNaslova::VratiImeAnimacije(c.movement)));
    // Each round uses the same title, so the previous clip is ended first and the title starts
    // again from its resting place.
    anim->Zavrsavaj_Animacije();
    SceneObject& t = title(Naslov::NaslovPhoto);
    anim->Animiraj_Naslov(Naslov::NaslovPhoto, c.movement);
    EXPECT_TRUE(t.activeSelf());
    EXPECT_EQ(t.localPosition(), (Vec3{c.start, 0, 0}));  // from (0, 100, 0) onto the row at once
    // 18 frames are 0.3 s, the middle of the clip; the next 18 reach its end at 0.6 s.
    frames(18);
    EXPECT_NEAR(t.localPosition().x, c.middle, 1e-4);
    frames(18);
    EXPECT_NEAR(t.localPosition().x, c.end, 1e-4);
    EXPECT_FALSE(t.getComponent<Animation>()->isPlaying());
  }
}

TEST_F(Titles, TheCameraScreenSlidesTheGalleryTitleOutAndItsOwnIn) {
  enterCameraScreenAfter(Prelaz::iz_share_a_u_kameru);
  EXPECT_FALSE(cameraTitle->activeSelf());
  EXPECT_EQ(activeTitles(), (std::vector<std::string>{"NaslovCamera", "NaslovGallery"}));
  EXPECT_EQ(title(Naslov::NaslovGallery).getComponent<Animation>()->playingClip(), "naslov_na_desno");
  EXPECT_EQ(title(Naslov::NaslovCamera).getComponent<Animation>()->playingClip(), "naslov_s_leva");
  // The clips end at 0.6 s, yet the moving titles stay up longer. The screen's own title takes
  // over between frame 49 (0.82 s) and frame 51 (0.85 s).
  frames(49);  // 0.82 s
  EXPECT_FALSE(cameraTitle->activeSelf());
  frames(2);
  EXPECT_TRUE(cameraTitle->activeSelf());
  EXPECT_TRUE(activeTitles().empty());
}

TEST_F(Titles, TheCameraScreenAfterTheOtherMovesShowsItsTitleAtOnce) {
  for (Prelaz move :
       {Prelaz::iz_pocetnog_u_kameru, Prelaz::iz_settingsa_u_kameru, Prelaz::iz_kamere_za_sliku_u_kameru}) {
    enterCameraScreenAfter(move);
    // Of these three moves only the one from iz_kamere_za_sliku slides, with two moving titles.
    // The other two show the fixed title at once.
    bool slides = move == Prelaz::iz_kamere_za_sliku_u_kameru;
    EXPECT_EQ(cameraTitle->activeSelf(), !slides);
    EXPECT_EQ(activeTitles().size(), slides ? 2u : 0u);
    // One second is past the handover, so both kinds of move must end in the same state.
    frames(60);
    EXPECT_TRUE(cameraTitle->activeSelf());
    EXPECT_TRUE(activeTitles().empty());
  }
}

TEST_F(Titles, ASecondAnimatorRemovesItsOwnObject) {
  SceneObject& second = scene().createObject("AnimacijeNaslova2");
  second.addComponent<AnimacijeNaslova>();
  // One frame is enough for the duplicate to remove its object; the animator registered first
  // stays in the app context.
  frames(1);
  EXPECT_FALSE(scene().findByPath("/AnimacijeNaslova2"));
  EXPECT_EQ(appContext(*engine).Anim, anim);
  EXPECT_TRUE(
      engine->log().contains("a title animator already runs; the second one removes its object /AnimacijeNaslova2"));
}

}  // namespace
