/*
 * Checks the arithmetic behind the looks by parsing small recipes and applying them to chosen
 * colours or baking them into a table. parseOne() turns operation lines into a recipe, which then
 * goes to applyRecipe() for single colours or to lookToLut() for a grid. The tests assert
 * relations such as equal channels, rising values and stronger or weaker change, and exact results
 * only where an operation must leave a colour alone. ToneCurve is also tested directly from its
 * control points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "tools/looks/colour_maths.h"
#include "tools/looks/look_lut.h"
#include "tools/looks/look_operations.h"
#include "tools/looks/recipe_parser.h"
#include "tools/looks/tone_curve.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// The look header is added here, so callers pass only operation lines, each ending in a newline. A
// parse error marks the test as failed but does not stop it: an empty recipe is returned and the
// test goes on.
tools::LookRecipe parseOne(const std::string& operations) {
  engine::Log log(16, false);
  auto looks = tools::parseRecipes("look 0 Test\n" + operations, "test.txt", log);
  EXPECT_TRUE(looks) << (log.recent().empty() ? "" : log.recent().front());
  return looks ? looks->front() : tools::LookRecipe{};
}

constexpr int kGrid = 9;

// Each operation is given the setting at which it must do nothing. White balance needs at least
// one setting to parse, hence temperature=0, while a bare split_tone is accepted and must also be
// neutral.
TEST(LookMathsTest, EmptyRecipeAndNeutralSettingsBakeTheIdentity) {
  const char* neutral[] = {"",
                           "exposure 0\n",
                           "contrast 1\n",
                           "gamma 1\n",
                           "white_balance temperature=0\n",
                           "curve master 0,0 1,1\n",
                           "saturation 1\n",
                           "vibrance 0\n",
                           "fade 0\n",
                           "hue_shift 0\n",
                           "channel_mix red=1,0,0\n",
                           "split_tone\n"};
  for (const char* operation : neutral) {
    engine::Lut3D lut = tools::lookToLut(parseOne(operation), kGrid);
    engine::Lut3D identity(kGrid);
    // Both tables have the same grid size, so equal indices refer to the same input colour.
    for (std::size_t i = 0; i < identity.entries().size(); ++i) {
      Vec3 expected = identity.entries()[i], got = lut.entries()[i];
      ASSERT_NEAR(got.x, expected.x, 1e-5f) << operation;
      ASSERT_NEAR(got.y, expected.y, 1e-5f) << operation;
      ASSERT_NEAR(got.z, expected.z, 1e-5f) << operation;
    }
  }
}

// Saturation comes before mono, so mono receives strongly coloured input. The master curve,
// contrast and fade come after it and must treat the three channels alike, or the grey would pick
// up a tint.
TEST(LookMathsTest, MonochromeGivesEqualChannelsWhateverFollowsOnTheMaster) {
  tools::LookRecipe recipe = parseOne(
      "saturation 2\nmono red=0.5 green=0.4 blue=0.1\ncurve master 0,0.1 0.5,0.4 1,1\ncontrast 1.5\nfade 0.1\n");
  engine::Lut3D lut = tools::lookToLut(recipe, kGrid);
  for (Vec3 c : lut.entries()) {
    EXPECT_FLOAT_EQ(c.x, c.y);
    EXPECT_FLOAT_EQ(c.y, c.z);
  }
}

TEST(LookMathsTest, MonochromeTintColoursMidtonesOnly) {
  tools::LookRecipe recipe = parseOne("mono tint_hue=30 tint_amount=0.3\n");
  // Black and white are compared exactly: the tint has to vanish at both ends, not just become
  // small.
  EXPECT_EQ(tools::applyRecipe(recipe, {0, 0, 0}), (Vec3{0, 0, 0}));
  EXPECT_EQ(tools::applyRecipe(recipe, {1, 1, 1}), (Vec3{1, 1, 1}));
  Vec3 mid = tools::applyRecipe(recipe, {0.5f, 0.5f, 0.5f});
  // Hue 30 is orange, so red must lead green and green must lead blue.
  EXPECT_GT(mid.x, mid.y);
  EXPECT_GT(mid.y, mid.z);
}

// A plain cubic spline would overshoot around the cliff and the steps, so these sets check that
// the curve neither dips nor leaves the range of its points.
TEST(LookMathsTest, RisingControlPointsGiveARisingCurveThroughEveryPoint) {
  std::vector<std::vector<Vec2>> pointSets = {
      {{0, 0}, {1, 1}},
      {{0, 0}, {0.25f, 0.2f}, {0.75f, 0.8f}, {1, 1}},
      {{0, 0}, {0.18f, 0}, {0.55f, 0.5f}, {1, 1}},                // flat toe
      {{0, 0.1f}, {0.05f, 0.9f}, {0.1f, 0.92f}, {1, 1}},          // a cliff then a plateau
      {{0.2f, 0.3f}, {0.3f, 0.3f}, {0.31f, 0.7f}, {0.9f, 0.7f}},  // steps
  };
  for (const auto& points : pointSets) {
    tools::ToneCurve curve(points);
    for (Vec2 p : points) EXPECT_NEAR(curve(p.x), p.y, 1e-6f);
    float previous = curve(0);
    // Sampling every 0.001 puts about ten samples on the steep part of the last set, where y
    // climbs from 0.3 to 0.7 between x 0.30 and 0.31.
    for (int i = 1; i <= 1000; ++i) {
      float value = curve(i / 1000.0f);
      ASSERT_GE(value, previous - 1e-6f) << "at x = " << i / 1000.0f;
      // The points rise, so the last y is the highest and the first the lowest. In the last set
      // the samples before x 0.2 and after 0.9 must also stay within 0.3 and 0.7.
      ASSERT_LE(value, points.back().y + 1e-6f);
      ASSERT_GE(value, points.front().y - 1e-6f);
      previous = value;
    }
  }
}

TEST(LookMathsTest, ToneOperationsKeepGreyGreyAndEndsPinned) {
  const char* toneOnly[] = {"contrast 1.6 pivot=0.4\n", "gamma 1.4\n",    "saturation 1.7\n",
                            "vibrance 0.8\n",           "hue_shift 90\n", "exposure 0.5\n"};
  // Grey has no colour to strengthen or rotate, so even the saturation, vibrance and hue
  // operations must return three equal channels.
  for (const char* operation : toneOnly) {
    tools::LookRecipe recipe = parseOne(operation);
    for (float level : {0.1f, 0.5f, 0.8f}) {
      Vec3 out = tools::applyRecipe(recipe, {level, level, level});
      EXPECT_NEAR(out.x, out.y, 1e-5f) << operation;
      EXPECT_NEAR(out.y, out.z, 1e-5f) << operation;
    }
    EXPECT_NEAR(tools::applyRecipe(recipe, {0, 0, 0}).x, 0, 1e-5f) << operation;
  }
}

TEST(LookMathsTest, WarmingAndCoolingMoveRedAndBlueOppositeWays) {
  Vec3 grey{0.5f, 0.5f, 0.5f};
  Vec3 warm = tools::applyRecipe(parseOne("white_balance temperature=0.5\n"), grey);
  Vec3 cool = tools::applyRecipe(parseOne("white_balance temperature=-0.5\n"), grey);
  EXPECT_GT(warm.x, grey.x);
  EXPECT_LT(warm.z, grey.z);
  EXPECT_LT(cool.x, grey.x);
  EXPECT_GT(cool.z, grey.z);
  Vec3 magenta = tools::applyRecipe(parseOne("white_balance tint=0.5\n"), grey);
  // A positive tint pushes towards magenta, which shows as green falling below red.
  EXPECT_LT(magenta.y, magenta.x);
}

TEST(LookMathsTest, VibranceSparesSkinMoreThanSaturationDoes) {
  Vec3 skin{226 / 255.0f, 176 / 255.0f, 144 / 255.0f}, sky{0.3f, 0.5f, 0.8f};
  // The spread between the highest and lowest channel measures colourfulness. Skin starts at
  // 82/255, about 0.32, and sky at 0.5, so the test compares ratios of after to before instead of
  // raw differences.
  auto chroma = [](Vec3 c) { return std::max({c.x, c.y, c.z}) - std::min({c.x, c.y, c.z}); };
  tools::LookRecipe vibrance = parseOne("vibrance 1\n");
  float skinGain = chroma(tools::applyRecipe(vibrance, skin)) / chroma(skin);
  float skyGain = chroma(tools::applyRecipe(vibrance, sky)) / chroma(sky);
  // Skin must still gain some colour; it only has to gain less than the sky.
  EXPECT_GT(skinGain, 1);
  EXPECT_LT(skinGain, skyGain);
}

TEST(LookMathsTest, SplitToneKeepsChannelsInsideAndFacesLessTinted) {
  tools::LookRecipe toned =
      parseOne("split_tone shadow_hue=185 shadow_amount=0.6 highlight_hue=45 highlight_amount=0.6\n");
  // Near black and white a strong tint still leaves every channel off its end.
  for (float level : {0.01f, 0.03f, 0.97f, 0.99f}) {
    Vec3 out = tools::applyRecipe(toned, {level, level, level});
    for (float channel : {out.x, out.y, out.z}) {
      // A channel may lose at most half its distance to either end. At level 0.01 it must stay
      // above 0.005, and at 0.99 below 0.995.
      EXPECT_GT(channel, level / 2 - 1e-6f) << level;
      EXPECT_LT(channel, 1 - (1 - level) / 2 + 1e-6f) << level;
    }
  }
  // A face and a grey of about its brightness: the face moves less.
  Vec3 skin{0.40f, 0.26f, 0.18f}, grey{0.28f, 0.28f, 0.28f};
  // The channels of this skin average (0.40 + 0.26 + 0.18) / 3 = 0.28, the level of the grey, so a
  // smaller shift comes from its colour and not its brightness.
  auto moved = [&](Vec3 c) {
    Vec3 d = tools::applyRecipe(toned, c) - c;
    return std::abs(d.x) + std::abs(d.y) + std::abs(d.z);
  };
  // The skin must move at least 30 percent less than the grey.
  EXPECT_LT(moved(skin), 0.7f * moved(grey));
}

}  // namespace
