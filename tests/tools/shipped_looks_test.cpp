/*
 * Checks that the shipped recipes still have the character their names promise. The fixture parses
 * the recipe file once, and the tests apply the recipes straight to colours, without going through
 * baked tables. Some tests fetch looks by name through look(), others walk the whole list in
 * look-number order. Most thresholds are loose bounds on brightness, colour spread or channel
 * order, so a recipe can be tuned freely within them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "tools/common/tool_files.h"
#include "tools/looks/look_operations.h"
#include "tools/looks/recipe_parser.h"

namespace {

using engine::Vec3;

// The looks as the app names them, by look number.
constexpr std::array<const char*, 60> kLookNames = {
    "Champ",   "Hulu",    "Peach",   "Casual", "HighFive", "Haze",      "Mono",    "Mavis",     "Cyano",  "Vintage",
    "Bell",    "Goddess", "Clein",   "Guilty", "Magazine", "Instant",   "Antique", "Hipi",      "Vida",   "Wave",
    "Vibrant", "Solar",   "Tint",    "Moody",  "Noir",     "Dreamy",    "Merlin",  "Fairy",     "Star",   "Roadtrip",
    "Pop",     "Milky",   "Vivid",   "Grey",   "Ink",      "Paparazzi", "Bloom",   "Moonlight", "Astro",  "Bonus",
    "Dusk",    "Dawn",    "BlueDay", "Naked",  "Brushed",  "Busy",      "Clare",   "Don",       "Dimmed", "Ging",
    "Lurk",    "Ray",     "Creme",   "Pepe",   "November", "Finer",     "Inkwell", "Jolly",     "Stins",  "Charmed"};

class ShippedLooksTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::Log log(16, false);
    auto text = tools::readTextFile(VISTORA_SOURCE_DIR "/assets/Looks/recipes.txt", log);
    ASSERT_TRUE(text);
    auto parsed = tools::parseRecipes(*text, "recipes.txt", log);
    // On failure the parser's own message is printed, and the move below is not reached.
    ASSERT_TRUE(parsed) << log.recent().front();
    looks_ = std::move(*parsed);
  }

  // The name must belong to a parsed look, because the search result is dereferenced directly. A
  // look renamed in the recipe file must be renamed in these tests too.
  static const tools::LookRecipe& look(std::string_view name) {
    return *std::find_if(looks_.begin(), looks_.end(), [&](const auto& l) { return l.name == name; });
  }

  // A coarse grid of colours plus the synthetic picture's skin tones.
  static std::vector<Vec3> probeColours() {
    // Seven levels per channel, from 0 to 1 in sixths, give 7 x 7 x 7 = 343 colours, among them
    // black, white and the pure primaries.
    std::vector<Vec3> colours;
    for (int r = 0; r <= 6; ++r)
      for (int g = 0; g <= 6; ++g)
        for (int b = 0; b <= 6; ++b) colours.push_back(Vec3{float(r), float(g), float(b)} / 6);
    return colours;
  }

  static inline std::vector<tools::LookRecipe> looks_;
};

// The gap between the highest and lowest channel: 0 for a grey, 1 for a pure primary.
float chroma(Vec3 c) { return std::max({c.x, c.y, c.z}) - std::min({c.x, c.y, c.z}); }

TEST_F(ShippedLooksTest, HasTheAppsSixtyLooksInOrder) {
  // The sizes must match before the loop, which uses the same index for both lists. A look in the
  // wrong place fails even if its name is known.
  ASSERT_EQ(looks_.size(), kLookNames.size());
  for (std::size_t i = 0; i < looks_.size(); ++i) EXPECT_EQ(looks_[i].name, kLookNames[i]) << "look " << i;
}

TEST_F(ShippedLooksTest, MonochromeLooksAreGreyAndInkIsOnlyToned) {
  // The probes include fully saturated colours, so a look that merely weakens colour would fail
  // here.
  for (const char* name : {"Mono", "Noir", "Grey", "Inkwell"})
    for (Vec3 c : probeColours()) {
      Vec3 out = tools::applyRecipe(look(name), c);
      ASSERT_FLOAT_EQ(out.x, out.y) << name;
      ASSERT_FLOAT_EQ(out.y, out.z) << name;
    }
  // Ink is a cool-toned black and white: blue-ish, but never colourful.
  Vec3 mid = tools::applyRecipe(look("Ink"), {0.5f, 0.5f, 0.5f});
  EXPECT_GT(mid.z, mid.x);
  // Ink has a tint, so its channels can't be compared for equality; their spread is capped at 0.25
  // instead.
  for (Vec3 c : probeColours()) EXPECT_LT(chroma(tools::applyRecipe(look("Ink"), c)), 0.25f);
}

TEST_F(ShippedLooksTest, EveryTwoLooksDifferVisibly) {
  // The outputs are computed once per look, 60 x 343 results, and reused for the pairs. Applying
  // the recipes inside the pair loop would repeat that work for 1770 pairs.
  std::vector<Vec3> probes = probeColours();
  std::vector<std::vector<Vec3>> outputs;
  for (const auto& recipe : looks_) {
    outputs.emplace_back();
    for (Vec3 c : probes) outputs.back().push_back(tools::applyRecipe(recipe, c));
  }
  for (std::size_t a = 0; a < looks_.size(); ++a)
    for (std::size_t b = a + 1; b < looks_.size(); ++b) {
      // The sum runs over 343 probes and three channels. For a mean above 4 steps of 255 it has to
      // exceed 4 x 1029 / 255, about 16.1.
      double difference = 0;
      for (std::size_t i = 0; i < probes.size(); ++i) {
        Vec3 d = outputs[a][i] - outputs[b][i];
        difference += std::abs(d.x) + std::abs(d.y) + std::abs(d.z);
      }
      // Mean per channel, in 8-bit steps.
      EXPECT_GT(difference / probes.size() / 3 * 255, 4) << looks_[a].name << " and " << looks_[b].name;
    }
}

TEST_F(ShippedLooksTest, CharacterFitsTheName) {
  Vec3 midGrey{0.5f, 0.5f, 0.5f}, skin{226 / 255.0f, 176 / 255.0f, 144 / 255.0f};
  // A plain mean of the channels, so the mid grey starts at 0.5. Dark looks must bring it below
  // 0.42 and light ones above 0.55.
  auto brightness = [](Vec3 c) { return (c.x + c.y + c.z) / 3; };
  for (const char* name : {"BlueDay", "Cyano", "Moonlight"}) {
    Vec3 out = tools::applyRecipe(look(name), midGrey);
    EXPECT_GT(out.z, out.x + 0.03f) << name << " should be cool";
  }
  for (const char* name : {"Solar", "Dusk", "Peach", "Vintage", "Antique"}) {
    Vec3 out = tools::applyRecipe(look(name), midGrey);
    EXPECT_GT(out.x, out.z + 0.03f) << name << " should be warm";
  }
  for (const char* name : {"Dimmed", "Moody", "Lurk"})
    EXPECT_LT(brightness(tools::applyRecipe(look(name), midGrey)), 0.42f) << name << " should be dark";
  for (const char* name : {"Milky", "Creme", "Dreamy"}) {
    EXPECT_GT(brightness(tools::applyRecipe(look(name), midGrey)), 0.55f) << name << " should be light";
    // Black itself must be lifted, which a look that only brightens the midtones would not do.
    EXPECT_GT(brightness(tools::applyRecipe(look(name), {0, 0, 0})), 0.05f) << name << " should be soft";
  }
  // Vintage and Antique are also in the warm list, so a change to either has to satisfy both
  // checks.
  for (const char* name : {"Vintage", "Antique", "Grey"})
    EXPECT_GT(brightness(tools::applyRecipe(look(name), {0, 0, 0})), 0.05f) << name << " should look faded";
  // The input colour has a spread of 0.7 - 0.3 = 0.4, so passing 0.5 takes a real gain in colour.
  for (const char* name : {"Vivid", "Vibrant", "Pop"})
    EXPECT_GT(chroma(tools::applyRecipe(look(name), {0.3f, 0.5f, 0.7f})), 0.5f) << name << " should be saturated";
  Vec3 naked = tools::applyRecipe(look("Naked"), skin);
  // The three channel changes together must stay under 0.05, about 13 steps of 255, so this look
  // has to leave skin almost as it was.
  EXPECT_LT(std::abs(naked.x - skin.x) + std::abs(naked.y - skin.y) + std::abs(naked.z - skin.z), 0.05f);
}

TEST_F(ShippedLooksTest, SkinStaysSkinInTheNaturalLooks) {
  // A face keeps red above green above blue and does not turn orange, unless
  // the look is black and white.
  const std::set<std::string> exempt = {"Mono", "Noir", "Grey", "Ink", "Inkwell"};
  // The three skin tones start with red ahead of blue by 82, 86 and 90 steps, about 0.32 to 0.35.
  // The limit of 0.6 leaves room for warmer looks.
  for (Vec3 skin : {Vec3{226, 176, 144} / 255, Vec3{178, 120, 92} / 255, Vec3{198, 142, 108} / 255}) {
    for (const auto& recipe : looks_) {
      // The exemption goes by name, so a renamed black and white look would be tested as a natural
      // one and fail, since its red does not exceed its green.
      if (exempt.count(recipe.name)) continue;
      Vec3 out = tools::applyRecipe(recipe, skin);
      EXPECT_GT(out.x, out.y) << recipe.name;
      // Green may fall below blue by up to 0.02, about five steps, which leaves cool looks a
      // little room.
      EXPECT_GT(out.y, out.z - 0.02f) << recipe.name;
      EXPECT_LT(out.x - out.z, 0.6f) << recipe.name << " turns skin orange";
    }
  }
}

}  // namespace
