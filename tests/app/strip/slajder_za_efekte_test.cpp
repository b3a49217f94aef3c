// The effect strip's selection: first launch, next and previous, the stored
// choice, the highlight, the self-scroll and the per-screen layout.
#include "app/effects/slajder_za_efekte.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/graphics/text_mesh.h"
#include "tests/app/strip/strip_fixture.h"

using namespace engine;
using strip_testing::StripFixture;

namespace {

using EffectStrip = StripFixture;

// Takes the zero-based index held in brojac; the stored selection is one higher, so "Casual" is
// index 3 and is stored as 4.
const std::string& nameOf(int look) { return Podesavanja::imena_efekata[static_cast<std::size_t>(look)]; }

// The looks from the strip's left end to its right end.
const std::array<std::string, 60> kSlotOrder = {
    "Casual", "Mono",     "Bloom",    "Grey",  "Tint",    "HighFive", "Guilty",  "Vida",    "Hipi",   "Goddess",
    "Vivid",  "Hulu",     "Cyano",    "Bell",  "Dreamy",  "Haze",     "Noir",    "Solar",   "Wave",   "Antique",
    "Mavis",  "Milky",    "Astro",    "Ink",   "Merlin",  "Roadtrip", "Bonus",   "Dawn",    "Fairy",  "Moonlight",
    "Jolly",  "November", "Pepe",     "Lurk",  "Don",     "Ray",      "Finer",   "Creme",   "Stins",  "Ging",
    "Star",   "Vibrant",  "Magazine", "Peach", "Moody",   "Vintage",  "Instant", "Champ",   "Clein",  "Paparazzi",
    "Pop",    "Dusk",     "BlueDay",  "Naked", "Brushed", "Busy",     "Inkwell", "Charmed", "Dimmed", "Clare"};

TEST_F(EffectStrip, FirstLaunchSelectsCasualAndNextFollowsTheSlotOrder) {
  build();
  EXPECT_EQ(nameOf(catalogue->brojac), "Casual");
  EXPECT_EQ(stored(), 4);
  EXPECT_FLOAT_EQ(rowX(), controller->parametar_1) << "slot 1 shows at the left end";
  EXPECT_FALSE(controller->mrdaj);
  EXPECT_EQ(effectClicks(), 1);

  // Next walks every slot once, each look's button standing in its slot, and wraps.
  for (std::size_t slot = 0; slot < kSlotOrder.size(); ++slot) {
    SCOPED_TRACE(slot + 1);
    EXPECT_EQ(nameOf(catalogue->brojac), kSlotOrder[slot]);
    // The row's children stand in look order, not slot order, so the button is fetched by look and
    // only its x tells the slot: slot 1 is at 0, slot 3 at 2.4.
    EXPECT_FLOAT_EQ(row->child(static_cast<std::size_t>(catalogue->brojac)).localPosition().x,
                    1.2f * static_cast<float>(slot));
    // On the sixtieth pass this steps off slot 60, which is why the loop ends back on "Casual".
    controller->KliknutoSledeceDugme(+1);
  }
  EXPECT_EQ(nameOf(catalogue->brojac), "Casual");
  controller->KliknutoSledeceDugme(+1);
  controller->KliknutoSledeceDugme(+1);
  // Two steps forward reach "Bloom" in slot 3, and the zero steps back to slot 2.
  controller->KliknutoSledeceDugme(0);
  EXPECT_EQ(nameOf(catalogue->brojac), "Mono") << "zero counts as previous";
  catalogue->OdaberiEfekat(-1);
  EXPECT_EQ(nameOf(catalogue->brojac), "Casual") << "the catalogue's previous goes through the strip";

  // The ends wrap: slot 60 is "Clare", slot 1 "Casual".
  controller->Kliknuto_dugme(lookInSlot(60) + 1);
  controller->KliknutoSledeceDugme(+1);
  EXPECT_EQ(nameOf(catalogue->brojac), "Casual");
  controller->KliknutoSledeceDugme(-1);
  EXPECT_EQ(nameOf(catalogue->brojac), "Clare");
  EXPECT_EQ(stored(), lookInSlot(60) + 1);
}

TEST_F(EffectStrip, StoredSelectionComesBackOnActivationAndAfterResume) {
  startScene();
  // Stored before the strip exists, so its first activation already finds the value; 13 is index
  // 12, "Clein".
  engine->preferences().setInt(SlajderZaEfekte::kSelectionKey, 13);
  addStrip();
  EXPECT_EQ(nameOf(catalogue->brojac), "Clein");

  screen->setActive(false);
  engine->preferences().setInt(SlajderZaEfekte::kSelectionKey, 2);
  // No look has index -1, so "Hulu" below can only come from the activation and not from a value
  // left over.
  catalogue->brojac = -1;
  screen->setActive(true);
  EXPECT_EQ(nameOf(catalogue->brojac), "Hulu") << "every activation selects the stored look";

  engine->preferences().setInt(SlajderZaEfekte::kSelectionKey, 30);
  // Pausing alone must not read the new value; the selection changes from "Hulu" to index 29 only
  // on the way back.
  engine->setPaused(true);
  EXPECT_EQ(nameOf(catalogue->brojac), "Hulu");
  engine->setPaused(false);
  EXPECT_EQ(catalogue->brojac, 29) << "coming back selects it again";

  screen->setActive(false);
  // Had the strip reacted, brojac would be 4 instead of 29.
  engine->preferences().setInt(SlajderZaEfekte::kSelectionKey, 5);
  engine->setPaused(true);
  engine->setPaused(false);
  EXPECT_EQ(catalogue->brojac, 29) << "an inactive strip ignores the resume";
}

TEST_F(EffectStrip, SelectionValuesOutsideTheLooksAreWrappedLikeTheCatalogue) {
  struct Case {
    int given, expected;
  };
  build();
  // This is no modulo: 75 gives 1, not 15. Values above 60 and zero go to the first look, while -4
  // goes to the last.
  for (Case c : {Case{0, 1}, Case{61, 1}, Case{75, 1}, Case{-4, 60}, Case{60, 60}}) {
    SCOPED_TRACE(c.given);
    controller->Kliknuto_dugme(c.given);
    EXPECT_EQ(stored(), c.expected);
    EXPECT_EQ(catalogue->brojac + 1, c.expected);
    // The highlight must stand on the button of the corrected selection, whose child index is one
    // less than the selection.
    Vec3 button = row->child(static_cast<std::size_t>(c.expected - 1)).localPosition();
    EXPECT_FLOAT_EQ(controller->Selektovan_efekat->localPosition().x, button.x);
  }
  EXPECT_TRUE(engine->log().contains("Effect strip: selection 61 is outside 1 to 60, using 1"));
  // Unlike Kliknuto_dugme, this call does not wrap: a selection without a button is only logged,
  // under the number given.
  controller->Postavi_selektovan_efekat_(99);
  EXPECT_TRUE(engine->log().contains("Effect strip: no button for selection 99"));
  // The smallest int cannot be lowered by one without overflow, and the message must show it
  // unchanged.
  controller->Plus_Minus_Postavljanje_Efekta(std::numeric_limits<int>::min());
  EXPECT_TRUE(engine->log().contains("Effect strip: no button for selection -2147483648"));
}

// Where the strip scrolls after a selection, from where the row stands.
TEST_F(EffectStrip, SelectionPlacesTheHighlightAndScrollsOnlyNearTheEdges) {
  struct Case {
    const char* what;
    float rowStart;
    int slot;
    std::optional<float> target;         // none: no scroll
    std::optional<float> buttonInStrip;  // the selected button's x in the strip's space afterwards
  };
  // The bounds of the row on the fixture's default screen: at p1 slot 1 shows at the left end, at
  // p2 the last slots show.
  const float p1 = -2.216f, p2 = 3.0f - 72;
  // A button's x in the strip is the row's x plus 1.2 for each slot before it. From p1, slot 3 is
  // at -2.216 + 2.4 = 0.184 and stays, but slot 4 is at 1.384 and the row moves to -3, which puts
  // it at 0.6. Slot 30 seen from -30 is at 4.8; the target -34.2 brings it to 0.6 too. Slot 20 is
  // at -7.2 and comes to -1.016, one step right of the left end, so slot 19 shows beside it.
  const Case cases[] = {
      {"slot 2 in the middle", p1, 2, std::nullopt, std::nullopt},
      {"slot 3 in the middle", p1, 3, std::nullopt, std::nullopt},
      {"slot 4 past the right edge", p1, 4, -3.0f, 0.6f},
      {"the last slot", p1, 60, p2, p2 + 1.2f * 59},
      {"slot 30 past the right edge", -30, 30, -3.0f - 26 * 1.2f, 0.6f},
      {"slot 20 past the left edge", -30, 20, p1 - 18 * 1.2f, p1 + 1.2f},
      {"slot 1 wherever it is", -30, 1, p1, p1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build();
    moveRowTo(c.rowStart);
    // lookInSlot gives a zero-based look, while Kliknuto_dugme expects the selection counted from
    // one.
    controller->Kliknuto_dugme(lookInSlot(c.slot) + 1);

    Vec3 button = buttonInSlot(c.slot).localPosition();
    Vec3 highlight = controller->Selektovan_efekat->localPosition();
    EXPECT_FLOAT_EQ(highlight.x, button.x);
    EXPECT_FLOAT_EQ(highlight.y, button.y - 0.416f);
    EXPECT_FLOAT_EQ(highlight.z, -0.25f) << "the highlight keeps its own depth";

    // Must be checked before settle, because the flag drops once the scroll has ended.
    EXPECT_EQ(controller->mrdaj, c.target.has_value());
    settle();
    // Without a target the row must still be exactly where moveRowTo left it.
    EXPECT_FLOAT_EQ(rowX(), c.target.value_or(c.rowStart));
    if (c.buttonInStrip) {
      EXPECT_NEAR(rowX() + button.x, *c.buttonInStrip, 1e-4);
    }
  }
}

TEST_F(EffectStrip, SelfScrollEasesFromWhereTheRowIsAndEndsOnTheTarget) {
  build();
  const float p1 = controller->parametar_1;
  controller->Kliknuto_dugme(lookInSlot(4) + 1);  // scrolls to -3
  ASSERT_TRUE(controller->mrdaj);
  // From -2.216 to -3 the length is 0.784, a positive distance although the row moves left.
  EXPECT_FLOAT_EQ(controller->journeyLength, p1 + 3.0f);
  frames(1);
  // The fraction is the time since the scroll began times the speed, over the length fixed at its
  // start.
  float t = (1 / 60.f) * controller->speed / controller->journeyLength;
  EXPECT_NEAR(rowX(), p1 + (-3.0f - p1) * t, 1e-5);
  frames(1);
  float t2 = (2 / 60.f) * controller->speed / controller->journeyLength;
  float after1 = p1 + (-3.0f - p1) * t;
  // The second frame starts from the row's current place but uses the whole elapsed time, so the
  // distance left shrinks by (1 - t) and then by (1 - 2t). This is an easing, not an even glide,
  // and a change to either part breaks the expected value.
  EXPECT_NEAR(rowX(), after1 + (-3.0f - after1) * t2, 1e-5);
  settle();
  EXPECT_FLOAT_EQ(rowX(), -3.0f);
  EXPECT_FALSE(controller->mrdaj);
}

// A held Space steps a look a frame; a step whose scroll target is where the
// row already stands must end the scroll, not divide by its zero length.
TEST_F(EffectStrip, HoldingSpaceKeepsTheRowOnItsTrack) {
  build();
  engine->input().pressKey("space");
  // With 60 looks, 120 frames go round the strip twice, so the jumps from the last slot to the
  // first are covered as well.
  for (int i = 0; i < 120; ++i) {
    frames(1);
    // An assertion that stops the test, since a row that is once not finite would fail every later
    // frame too.
    ASSERT_TRUE(std::isfinite(rowX())) << "frame " << i;
  }
  engine->input().releaseKey("space");
  settle();
  EXPECT_FALSE(controller->mrdaj);
}

TEST_F(EffectStrip, CaptionStartsOnEverySelectionWhileItIsActive) {
  build();
  int before = caption->starts;
  EXPECT_GT(before, 0) << "the first selection starts it";
  controller->KliknutoSledeceDugme(+1);
  // Only a rise is asked for, as one selection may start the caption more than once.
  EXPECT_GT(caption->starts, before);
  captionObject->setActive(false);
  // Read again after the caption is switched off, so that only the next step is measured.
  before = caption->starts;
  controller->KliknutoSledeceDugme(+1);
  EXPECT_EQ(caption->starts, before);
}

// The layout of the first activation, by screen ratio and screen class.
TEST_F(EffectStrip, LayoutFollowsTheScreen) {
  using A = Podesavanja::AspecRatio;
  struct Case {
    int width, height;
    A screenClass;
    std::optional<Vec3> position;  // none: the strip keeps its own place and scale
    float p1, p2, p3, p4;
  };
  // In each row p4 equals p1, and p2 holds 72, which is 60 slots of 1.2. The class alone does not
  // decide the place: _3_4 gives different positions at 100x200 and 100x130. The last two rows
  // differ only in class; an unknown one leaves the strip where it is and gives other p1, p3 and
  // p4, while p2 still follows the ratio.
  const Case cases[] = {
      {100, 250, A::_9_16, Vec3{0.22f, -2, -7.5f}, -1.78f, 2.6f - 72, -3.35f, -1.78f},
      {100, 200, A::_3_4, Vec3{0.1f, -2, -7.5f}, -1.78f, 2.8f - 72, -3.2f, -1.78f},
      {100, 180, A::_9_16, Vec3{0.22f, -2, -7.5f}, -2.216f, 3.0f - 72, -3.0f, -2.216f},
      {100, 170, A::_9_15, Vec3{0.02f, -2.36f, -7.5f}, -2.22f, 3.35f - 72, -2.65f, -2.22f},
      {100, 160, A::_10_16, Vec3{-0.05f, -2.6f, -7.5f}, -2.28f, 3.55f - 72, -2.45f, -2.28f},
      {100, 150, A::_10_15, Vec3{-0.05f, -2.6f, -7.5f}, -2.45f, 3.75f - 72, -2.25f, -2.45f},
      {100, 130, A::_3_4, Vec3{-0.05f, -2.6f, -7.5f}, -2.85f, 4.15f - 72, -1.85f, -2.85f},
      {100, 130, static_cast<A>(99), std::nullopt, -2.2f, 4.15f - 72, -3, -2.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " class " +
                 std::to_string(static_cast<int>(c.screenClass)));
    // The previous round's engine must go before startScene makes a new one; the first round has
    // none.
    if (engine) engine.reset();
    startScene(c.width, c.height, c.screenClass);
    // Kept inactive while the strip is added, so that its first activation comes only after the
    // marks below are set.
    screen->setActive(false);
    addStrip();
    // Place and scale are values no layout uses, so they survive only if the activation leaves the
    // strip alone.
    strip->setLocalPosition({9, 9, 9});
    strip->setLocalScale({2, 2, 2});
    screen->setActive(true);

    EXPECT_EQ(strip->localPosition(), c.position.value_or(Vec3{9, 9, 9}));
    const Vec3 scale = c.position ? Vec3{1.08f, 1.08f, 1} : Vec3{2, 2, 2};
    EXPECT_EQ(strip->localScale(), scale);
    EXPECT_FLOAT_EQ(controller->parametar_1, c.p1);
    EXPECT_FLOAT_EQ(controller->parametar_2, c.p2);
    EXPECT_FLOAT_EQ(controller->parametar_3, c.p3);
    EXPECT_FLOAT_EQ(controller->parametar_4, c.p4);
    // The slider must take over the same two bounds, or a drag would stop elsewhere than the
    // strip's own scroll.
    EXPECT_FLOAT_EQ(slider->desno_kraj, c.p1);
    EXPECT_FLOAT_EQ(slider->levo_kraj, c.p2);
    EXPECT_FLOAT_EQ(rowX(), c.p1) << "slot 1 at the left end, and Casual needs no scroll";
    EXPECT_FALSE(controller->mrdaj);
  }
  // The labels show the looks' names in child order.
  ASSERT_EQ(controller->tekstovi_ispod_efekata.size(), 60u);
  // The first, fourth and last labels are sampled; the fourth belongs to "Casual", which is child
  // 3 although it stands in slot 1.
  for (std::size_t i : {0u, 3u, 59u})
    EXPECT_EQ(controller->tekstovi_ispod_efekata[i]->text, Podesavanja::imena_efekata[i]);
  EXPECT_EQ(row->child(3).name(), "Casual");
}

}  // namespace
