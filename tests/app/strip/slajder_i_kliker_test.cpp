// The strip's slider: drag, rubber band, coasting with decay and snapping,
// taps, and how it shares the row with the strip's own scrolling.
#include "app/effects/slajder_i_kliker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/app/strip/strip_fixture.h"

using namespace engine;
using strip_testing::StripFixture;

namespace {

class StripSlider : public StripFixture {
 protected:
  // The middle of the visible strip, in the world.
  Vec3 middle() const { return {strip->position().x, strip->position().y, strip->position().z}; }
  void dragFromMiddle(float dx) {
    press(screenOf(middle()));
    move(screenOf(middle() + Vec3{dx, 0, 0}));
  }
  // Whether x lies on the snap grid anchored at a bound.
  static bool onGrid(float x, float anchor) {
    float steps = std::abs(x - anchor) / 1.2f;
    return std::abs(steps - std::round(steps)) < 1e-3f;
  }
};

TEST_F(StripSlider, DragFollowsTheFingerWithEasing) {
  build();
  const float p1 = slider->desno_kraj;
  Vec3 origin = buttonInSlot(2).position();
  press(screenOf(origin));
  EXPECT_TRUE(slider->bool_prst_dole);
  EXPECT_TRUE(slider->potencijalni_klik);

  move(screenOf(origin + Vec3{-0.25f, 0.2f, 0}));
  EXPECT_FLOAT_EQ(rowX(), p1) << "within the tap limit nothing moves";
  EXPECT_TRUE(slider->potencijalni_klik);

  move(screenOf(origin + Vec3{-2, 0, 0}));
  EXPECT_FALSE(slider->potencijalni_klik);
  EXPECT_NEAR(rowX(), p1 - 2 * 0.4f, 1e-4);
  frames(1);
  EXPECT_NEAR(rowX(), p1 - 0.8f - 1.2f * 0.4f, 1e-4) << "the row keeps easing toward the finger";
  move(screenOf(origin));
  release(screenOf(origin));
  EXPECT_EQ(stored(), 4) << "a drag that came back is no tap";
}

TEST_F(StripSlider, DraggingPastAnEndHoldsOneUnitBeyondAndReleaseReturns) {
  struct Case {
    bool leftEnd;
    float travel;
    float beyond;  // where the row settles while held, past the bound
  };
  for (Case c : {Case{false, 1.0f, 1.0f}, Case{false, 1.2f, 1.2f}, Case{false, 1.3f, 1}, Case{false, 4, 1},
                 Case{true, -1.3f, -1}, Case{true, -3, -1}}) {
    SCOPED_TRACE(c.travel);
    build();
    float bound = c.leftEnd ? slider->levo_kraj : slider->desno_kraj;
    moveRowTo(bound);
    dragFromMiddle(c.travel);
    frames(30);
    EXPECT_NEAR(rowX(), bound + c.beyond, 1e-3);

    release(screenOf(middle()));
    EXPECT_FLOAT_EQ(slider->brzina_kretanja, c.leftEnd ? 0.1f : -0.1f) << "heads back to the bound";
    float farthest = 0;
    for (int i = 0; i < 150; ++i) {
      frames(1);
      farthest = std::max(farthest, std::abs(rowX() - bound));
    }
    EXPECT_LE(farthest, std::abs(c.beyond) + 1e-4);
    EXPECT_NEAR(rowX(), bound, 1e-3);
  }
}

// The snap goes back to the last slot the coast passed, by the swipe's direction: each
// direction coasts once less and once more than half a step past it, where rounding to
// the nearest slot would go on to the next.
TEST_F(StripSlider, SwipeCoastsDecaysSnapsOnceAndRestsOnTheGrid) {
  struct Case {
    float start, travel;
    float snap;  // where the coast is aimed once it has snapped
  };
  const float p1 = -2.216f, p2 = 3.0f - 72;
  const Case cases[] = {
      {p1, -3, p2 + 33 * 1.2f},     // left to -30.416, 1.016 past the slot at -29.4
      {-2.7f, -3, p2 + 32 * 1.2f},  // left to -30.9, 0.3 past -30.6
      {-40, 3, p1 - 8 * 1.2f},      // right to -11.8, 0.016 past -11.816
      {-40.3f, 3, p1 - 9 * 1.2f},   // right to -12.1, 0.916 past -13.016
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    build();
    moveRowTo(c.start);
    dragFromMiddle(c.travel);
    float held = rowX();
    EXPECT_NEAR(held, c.start + 0.4f * c.travel, 1e-4);
    release(screenOf(middle() + Vec3{c.travel, 0, 0}));

    // The speed is a quarter of what is left to the finger, per second.
    float v = slider->brzina_kretanja;
    EXPECT_NEAR(v, 0.25f * 0.6f * c.travel * 60, 1e-2);
    EXPECT_NEAR(slider->krajnja_pozicija_objekta_koji_se_pomera.x, held + v, 1e-4);
    EXPECT_EQ(slider->prethodno_isao_na_desno, v < 0);
    EXPECT_TRUE(slider->bool_prst_gore);

    int snaps = 0;
    for (int i = 0; i < 600 && slider->bool_prst_gore; ++i) {
      float before = slider->krajnja_pozicija_objekta_koji_se_pomera.x;
      bool snapped = slider->prosao_kroz_petlju;
      frames(1);
      float factor = std::abs(v) > 2 ? 0.9f : 0.85f;
      if (slider->bool_prst_gore) {
        EXPECT_NEAR(slider->brzina_kretanja, v * factor, 1e-4);
      }
      v = slider->brzina_kretanja;
      if (!snapped && slider->prosao_kroz_petlju) {
        ++snaps;
        float target = slider->krajnja_pozicija_objekta_koji_se_pomera.x;
        EXPECT_NEAR(target, c.snap, 1e-4);
        EXPECT_LT(std::abs(v), 2);
        if (c.travel > 0) {
          EXPECT_TRUE(onGrid(target, slider->desno_kraj)) << target;
          EXPECT_LE(target, before);
        } else {
          EXPECT_TRUE(onGrid(target, slider->levo_kraj)) << target;
          EXPECT_GE(target, before);
        }
        EXPECT_LT(std::abs(target - before), 1.2f);
      }
    }
    EXPECT_EQ(snaps, 1);
    EXPECT_FALSE(slider->bool_prst_gore) << "the stop rule ends the coast";
    EXPECT_EQ(rowX(), slider->krajnja_pozicija_objekta_koji_se_pomera.x) << "at rest exactly on the snap";
    EXPECT_EQ(stored(), 4) << "dragging never selects";
  }
}

TEST_F(StripSlider, CoastingNeverCarriesTheRowMoreThanTwoBeyondABound) {
  build();
  const float p1 = slider->desno_kraj;
  moveRowTo(p1 - 3);
  dragFromMiddle(4);
  release(screenOf(middle() + Vec3{4, 0, 0}));
  ASSERT_GT(slider->krajnja_pozicija_objekta_koji_se_pomera.x, p1 + 2) << "a fast swipe aims far beyond";
  float farthest = -100;
  for (int i = 0; i < 300; ++i) {
    frames(1);
    farthest = std::max(farthest, rowX());
  }
  EXPECT_FLOAT_EQ(farthest, p1 + 2);
  EXPECT_NEAR(rowX(), p1, 1e-3);
}

// A press that stays within 0.3 of where it began selects the button under
// the release point; anything more is a drag.
TEST_F(StripSlider, TapSelectsTheButtonUnderTheRelease) {
  struct Case {
    const char* what;
    float pressAt;            // world x from the centre of slot 3's button
    std::vector<Vec3> moves;  // finger offsets from the press, a frame each
    Vec3 releaseAt;           // offset from the press
    bool sameFrame;
    int slot;  // selected, 0 for none
  };
  const float gap = -0.6f * 1.08f;  // between the buttons of slots 2 and 3
  const Case cases[] = {
      {"tap", 0, {}, {}, false, 3},
      {"drift in x", 0, {{0.25f, 0, 0}}, {0.25f, 0, 0}, false, 3},
      {"drift in y", 0, {{0, 0.25f, 0}}, {0, 0.25f, 0}, false, 3},
      {"out and back", 0, {{0.4f, 0, 0}, {}}, {}, false, 0},
      {"press in a gap, release on a button", gap, {{0.27f, 0, 0}}, {0.27f, 0, 0}, false, 3},
      {"release on another button at once", 0, {}, {1.2f * 1.08f, 0, 0}, false, 4},
      {"press and release in one frame", 0, {}, {}, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build();
    int clicks = effectClicks();
    Vec3 origin = buttonInSlot(3).position() + Vec3{c.pressAt, 0, 0};
    if (c.sameFrame) {
      engine->input().pressPointer(screenOf(origin).x, screenOf(origin).y);
      engine->input().releasePointer(screenOf(origin).x, screenOf(origin).y);
      frames(1);
    } else {
      press(screenOf(origin));
      for (Vec3 m : c.moves) move(screenOf(origin + m));
      release(screenOf(origin + c.releaseAt));
    }
    int expected = c.slot ? lookInSlot(c.slot) + 1 : 4;
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(catalogue->brojac + 1, expected);
    EXPECT_EQ(effectClicks(), clicks + (c.slot ? 1 : 0));
    EXPECT_FALSE(slider->bool_prst_dole);
  }
}

TEST_F(StripSlider, TheStripsOwnScrollAndTheSliderNeverFight) {
  build();
  // A selection while the row coasts: the row ends where the selection puts it.
  dragFromMiddle(-3);
  release(screenOf(middle() + Vec3{-3, 0, 0}));
  ASSERT_TRUE(slider->bool_prst_gore);
  controller->Kliknuto_dugme(lookInSlot(60) + 1);
  EXPECT_FALSE(slider->bool_prst_gore);
  settle();
  EXPECT_FLOAT_EQ(rowX(), controller->parametar_2);

  // A finger on the strip takes the row over from the scroll.
  controller->Kliknuto_dugme(lookInSlot(1) + 1);
  frames(2);
  ASSERT_TRUE(controller->mrdaj);
  press(screenOf(middle()));
  EXPECT_FALSE(controller->mrdaj);
  float held = rowX();
  frames(5);
  EXPECT_FLOAT_EQ(rowX(), held);
  release(screenOf(middle() + Vec3{0, 2, 0}));
  settle();

  // A tap between buttons after a scroll leaves the row where the scroll put it.
  controller->Kliknuto_dugme(lookInSlot(1) + 1);
  settle();
  controller->Kliknuto_dugme(lookInSlot(4) + 1);
  settle();
  ASSERT_FLOAT_EQ(rowX(), -3.0f);
  Vec3 between = buttonInSlot(3).position() + Vec3{-0.6f * 1.08f, 0, 0};
  press(screenOf(between));
  release(screenOf(between));
  settle();
  EXPECT_NEAR(rowX(), -3.0f, 1e-4);
}

}  // namespace
