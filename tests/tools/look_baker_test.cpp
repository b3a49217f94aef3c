/*
 * Bakes the shipped look recipes in memory and compares the result with the files stored beside
 * them. The fixture parses and bakes once, and its tests then only read the shared recipes and
 * files. In the baked list a strip's position is its slot number and the text index comes last, so
 * the tests pick files by slot. Separate tests cover the mapping between looks and slots and the
 * refusal of a short recipe list.
 */
#include "tools/looks/look_baker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/png_codec.h"
#include "engine/core/log.h"
#include "engine/grading/lut_strip.h"
#include "tools/common/tool_files.h"
#include "tools/looks/look_lut.h"
#include "tools/looks/look_slots.h"
#include "tools/looks/recipe_parser.h"

namespace {

const std::string kLookFolder = VISTORA_SOURCE_DIR "/assets/Looks/";

TEST(LookSlotsTest, MapsLooksToTheAppsSlots) {
  struct Case {
    int look, slot;
  };
  // Slot 1 holds no look, so look 0 keeps its number and the later ones move up by one: look 1 is
  // in slot 2 and look 59 in slot 60.
  for (Case c : {Case{0, 0}, Case{1, 2}, Case{11, 12}, Case{12, 13}, Case{13, 14}, Case{59, 60}}) {
    EXPECT_EQ(tools::lutSlotOfLook(c.look), c.slot);
    EXPECT_EQ(tools::lookInLutSlot(c.slot), c.look);
  }
  EXPECT_FALSE(tools::lookInLutSlot(tools::kUnusedLutSlot));
}

// Bakes the shipped recipes once for the whole suite: it is the slow part.
class LookBakerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Log log(16, false);
    auto text = tools::readTextFile(kLookFolder + "recipes.txt", log);
    ASSERT_TRUE(text);
    looks_ = *tools::parseRecipes(*text, "recipes.txt", log);
    files_ = *tools::bakeLookFiles(looks_, log);
  }

  static inline std::vector<tools::LookRecipe> looks_;
  static inline std::vector<tools::BakedFile> files_;
};

TEST_F(LookBakerTest, ShippedFilesAreExactlyWhatABakeMakes) {
  // Byte for byte: the bake is deterministic, and nobody forgot to rebake.
  engine::Log log(16, false);
  // The extra file is the text index that follows the strips.
  ASSERT_EQ(files_.size(), static_cast<std::size_t>(tools::kLutSlotCount) + 1);
  EXPECT_EQ(files_.front().name, "lut_00.png");
  EXPECT_EQ(files_[60].name, "lut_60.png");
  for (const tools::BakedFile& file : files_) {
    auto shipped = tools::readFileBytes(kLookFolder + file.name, log);
    ASSERT_TRUE(shipped) << file.name;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole PNG files as byte lists.
    EXPECT_TRUE(*shipped == file.bytes) << file.name << " differs: run lookbake";
  }
}

TEST_F(LookBakerTest, IndexListsSlotLookAndName) {
  const tools::BakedFile& index = files_.back();
  EXPECT_EQ(index.name, "looks.txt");
  std::string text(index.bytes.begin(), index.bytes.end());
  // The leading newline ties the match to the start of a line, so slot 0 can't be found inside a
  // longer number.
  EXPECT_NE(text.find("\n0 0 Champ\n1 - "), std::string::npos);
  EXPECT_NE(text.find("\n13 12 Clein\n"), std::string::npos);
  EXPECT_NE(text.find("\n60 59 Charmed\n"), std::string::npos);
}

TEST_F(LookBakerTest, StripsReadBackAsTheirLookAndSlotOneIsNeutral) {
  engine::Log log(16, false);
  for (int slot : {0, 1, 2, 13, 60}) {
    auto picture = engine::decodePng(files_[static_cast<std::size_t>(slot)].bytes, "strip", log);
    ASSERT_TRUE(picture);
    auto lut = engine::lutFromStrip(*picture, "strip", log);
    ASSERT_TRUE(lut);
    ASSERT_EQ(lut->size(), tools::kBakedLutSize);
    // Slot 1 yields no look, and its strip is then compared with a fresh table, which is the
    // identity.
    std::optional<int> look = tools::lookInLutSlot(slot);
    engine::Lut3D expected = look ? tools::lookToLut(looks_[static_cast<std::size_t>(*look)], tools::kBakedLutSize)
                                  : engine::Lut3D(tools::kBakedLutSize);
    for (std::size_t i = 0; i < expected.entries().size(); ++i) {
      engine::Vec3 d = lut->entries()[i] - expected.entries()[i];
      // Storing a channel in 8 bits can move it by half a step, 0.5/255 or about 0.002. The added
      // 1e-6 covers float rounding.
      ASSERT_LE(std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)}), 0.5f / 255 + 1e-6f) << "slot " << slot;
    }
  }
}

TEST(LookBakerRefusalTest, RefusesAnythingButSixtyLooks) {
  engine::Log log(16, false);
  auto looks = tools::parseRecipes("look 0 Only\n", "test.txt", log);
  ASSERT_TRUE(looks);
  // The single look parses correctly, so the refusal comes from the bake and not from the parser.
  EXPECT_FALSE(tools::bakeLookFiles(*looks, log));
  EXPECT_TRUE(log.contains("the app needs 60 looks, the recipes have 1"));
}

}  // namespace
