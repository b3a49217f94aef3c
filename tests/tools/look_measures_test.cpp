/*
 * Measures looks on a set of photographs and checks how different they are, how much they clip and
 * whether skin stays believable. lookFrom() bakes a look from recipe lines, and measure() runs a
 * list of them over photographs that the fixture loads once. The resulting table is then judged by
 * the limit functions with their default limits. The last test puts the shipped looks through the
 * same path.
 */
#include "tools/measure/look_measures.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "tools/common/tool_files.h"
#include "tools/looks/look_lut.h"
#include "tools/looks/recipe_parser.h"
#include "tools/measure/look_photos.h"

namespace {

const std::string kPhotoFolder = VISTORA_SOURCE_DIR "/tools/looks/photos";

// One look from recipe lines, under `name`.
tools::NamedLut lookFrom(const std::string& name, const std::string& operations) {
  engine::Log log(16, false);
  // Each look is parsed as a recipe file of its own, so its number is 0 and two looks in one table
  // may share a name or operations.
  auto recipes = tools::parseRecipes("look 0 " + name + "\n" + operations, "test.txt", log);
  EXPECT_TRUE(recipes) << operations;
  return {name, tools::lookToLut(recipes->front(), 17)};
}

class LookMeasuresTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Log log(16, false);
    photos_ = *tools::loadLookPhotos(kPhotoFolder, log);
  }

  // The thread pool lives for one call only, so no worker outlasts the measurement. Positions in
  // the returned table follow the order of the list passed in.
  static tools::LookTable measure(const std::vector<tools::NamedLut>& looks) {
    engine::ThreadPool threads(2);
    return tools::measureLooks(looks, photos_, {}, threads);
  }

  static inline std::vector<tools::LoadedPhoto> photos_;
};

TEST_F(LookMeasuresTest, LoadsEveryPhotographWithItsSkinPatches) {
  ASSERT_EQ(photos_.size(), tools::lookPhotos().size());
  bool anyFace = false;
  for (const tools::LoadedPhoto& photo : photos_) {
    EXPECT_EQ(std::max(photo.picture.width, photo.picture.height), 512) << photo.photo->file;
    // One photograph with skin patches is enough; the others may have none.
    anyFace = anyFace || !photo.photo->skin.empty();
  }
  EXPECT_TRUE(anyFace);
  engine::Log log(16, false);
  EXPECT_FALSE(tools::loadLookPhotos(kPhotoFolder + "/missing", log));
}

TEST_F(LookMeasuresTest, NearestLookAndDifferenceInEightBitSteps) {
  tools::LookTable table = measure({lookFrom("Same", ""), lookFrom("AlsoSame", ""), lookFrom("Bright", "exposure 1")});
  EXPECT_EQ(table.difference(0, 1), 0);
  // A look is not its own nearest: the twin at index 1 is found at distance 0.
  EXPECT_EQ(table.looks[0].nearest, 1);
  // Bright is equally far from both twins, so this also fixes that a tie goes to the lower index.
  EXPECT_EQ(table.looks[2].nearest, 0);
  EXPECT_GT(table.looks[2].nearestDifference, 20);
  EXPECT_EQ(table.difference(0, 2), table.difference(2, 0));
  std::vector<std::string> breaches = tools::limitBreaches(table, {});
  ASSERT_FALSE(breaches.empty());
  // The pair differs by nothing at all, which breaks the minimum difference, and that breach must
  // be listed first.
  EXPECT_EQ(breaches.front(), "Same and AlsoSame differ by 0.0/255");
}

TEST_F(LookMeasuresTest, ClipsCountAgainstTheLimitUnlessTheNameAllowsThem) {
  struct Case {
    const char* name;
    const char* operations;
    tools::Ramp ramp;
    bool overLimit;
  };
  // The same operations appear under different names on purpose. The curve that sends everything
  // up to 0.3 to black is over the limit for Crushed but not for Noir, while exposure 1 is over it
  // for both.
  const Case cases[] = {
      {"Plain", "", tools::Ramp::Grey, false},
      {"Faded", "fade 0.1", tools::Ramp::Grey, false},
      {"Blown", "exposure 1", tools::Ramp::Grey, true},
      {"Blown", "exposure 1", tools::Ramp::Skin, true},
      {"Electric", "saturation 2.5", tools::Ramp::Sky, true},
      {"Crushed", "curve master 0,0 0.3,0 1,1", tools::Ramp::Grey, true},
      {"Noir", "curve master 0,0 0.3,0 1,1", tools::Ramp::Grey, false},  // a noir look may crush blacks
      {"Noir", "exposure 1", tools::Ramp::Grey, true},                   // but not blow out white
  };
  for (const Case& c : cases) {
    tools::LookTable table = measure({lookFrom(c.name, c.operations), lookFrom("Other", "hue_shift 90")});
    // The comparison is strict, so a share equal to the limit still passes.
    EXPECT_EQ(tools::countedClipShare(table.looks[0], c.ramp) > tools::LookLimits{}.maxClipShare, c.overLimit)
        << c.name << ": " << c.operations << " on the " << tools::rampName(c.ramp) << " ramp";
  }
}

TEST_F(LookMeasuresTest, SkinMustStayPlausibleExceptInBlackAndWhite) {
  struct Case {
    const char* name;
    const char* operations;
    // The second value is read only when the first is true.
    bool checked, plausible;
  };
  // The failing cases miss in different ways: a turned hue, too little colour and too much colour.
  const Case cases[] = {
      {"Plain", "", true, true},
      {"Warm", "white_balance temperature=0.2", true, true},
      {"Green", "hue_shift 60", true, false},
      {"Drained", "saturation 0.1", true, false},
      {"Orange", "saturation 2", true, false},
      {"Mono", "mono", false, true},
  };
  for (const Case& c : cases) {
    tools::LookTable table = measure({lookFrom(c.name, c.operations)});
    const tools::LookMeasures& look = table.looks[0];
    EXPECT_EQ(look.skinChecked, c.checked) << c.name;
    // A black and white look has no skin result to judge, so only the skipped check is asserted
    // for it.
    if (c.checked) {
      EXPECT_EQ(tools::skinPlausible(look.worstSkin, {}), c.plausible) << c.name;
    }
  }
}

TEST_F(LookMeasuresTest, ShippedLooksHoldEveryLimit) {
  engine::Log log(16, false);
  auto text = tools::readTextFile(VISTORA_SOURCE_DIR "/assets/Looks/recipes.txt", log);
  ASSERT_TRUE(text);
  auto recipes = tools::parseRecipes(*text, "recipes.txt", log);
  ASSERT_TRUE(recipes);
  // The looks come from the baked files and not from fresh recipe maths, so the limits are held
  // against the stored tables.
  auto looks = tools::readBakedLooks(*recipes, VISTORA_SOURCE_DIR "/assets/Looks", log);
  ASSERT_TRUE(looks);
  tools::LookTable table = measure(*looks);
  // Each breach becomes a failure of its own, so one run lists them all.
  for (const std::string& breach : tools::limitBreaches(table, {})) ADD_FAILURE() << breach;
}

}  // namespace
