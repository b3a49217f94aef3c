/*
 * Feeds short recipe texts to the parser and checks both its refusals and its results. The failure
 * table drives one parameterised test, in which a bad text must yield no recipes and exactly one
 * logged message naming the file and the reason, with the line where there is one to blame. The
 * other test reads a recipe that uses each of the twelve operations once and inspects what the
 * parser stored.
 */
#include "tools/looks/recipe_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace {

// One row holds a text with a single mistake, so the message can be traced to one check in the
// parser.
struct ParseFailure {
  const char* text;
  const char* expectedLine;  // the logged line starts with this
};

class RecipeParserFailureTest : public testing::TestWithParam<ParseFailure> {};

TEST_P(RecipeParserFailureTest, RefusesWithFileLineAndReason) {
  engine::Log log(16, false);
  EXPECT_FALSE(tools::parseRecipes(GetParam().text, "test.txt", log));
  std::vector<std::string> lines = log.recent();
  // One mistake must give one message, without follow-up errors. The assertion also stops the test
  // before lines[0] is read from an empty list.
  ASSERT_EQ(lines.size(), 1u);
  // The expected text may sit anywhere in the logged line, so a row can leave out the end of a
  // long message, and text in front of it does no harm.
  EXPECT_NE(lines[0].find(GetParam().expectedLine), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, RecipeParserFailureTest,
    testing::Values(
        ParseFailure{"", "test.txt: no look in the file"},
        ParseFailure{"# only a comment\n\n", "test.txt: no look in the file"},
        ParseFailure{"saturation 1.2\n", "test.txt:1: 'saturation' comes before the first look line"},
        ParseFailure{"look 0\n", "test.txt:1: look: write 'look NUMBER NAME'"},
        ParseFailure{"look 0 Two Words\n", "test.txt:1: look: write 'look NUMBER NAME'"},
        ParseFailure{"look x Name\n", "test.txt:1: look: 'x' is not a look number"},
        ParseFailure{"look 1 Name\n", "test.txt:1: look: expected look number 0 here, not 1"},
        ParseFailure{"look 0 A\nlook 1 A\n", "test.txt:2: look: the name A is already look 0"},
        ParseFailure{"look 0 A\n  sharpen 2\n", "test.txt:2: unknown operation 'sharpen'"},
        ParseFailure{"look 0 A\n\n  saturation\n", "test.txt:3: saturation: missing factor"},
        ParseFailure{"look 0 A\n  saturation lots\n", "test.txt:2: saturation: factor 'lots' is not a number"},
        ParseFailure{"look 0 A\n  saturation 1.2x\n", "test.txt:2: saturation: factor '1.2x' is not a number"},
        ParseFailure{"look 0 A\n  saturation nan\n", "test.txt:2: saturation: factor 'nan' is not a number"},
        ParseFailure{"look 0 A\n  saturation 9\n", "test.txt:2: saturation: factor 9 is outside 0 to 4"},
        ParseFailure{"look 0 A\n  saturation 1 2\n", "test.txt:2: saturation: unexpected '2'"},
        ParseFailure{"look 0 A\n  contrast 1.2 pivt=0.4\n", "test.txt:2: contrast: unknown setting 'pivt'"},
        ParseFailure{"look 0 A\n  contrast 1.2 pivot=0.4 pivot=0.5\n", "test.txt:2: contrast: pivot is given twice"},
        ParseFailure{"look 0 A\n  contrast 1.2 =0.4\n", "test.txt:2: contrast: '=0.4' has no name before '='"},
        ParseFailure{"look 0 A\n  white_balance\n", "test.txt:2: white_balance: needs temperature= or tint="},
        ParseFailure{"look 0 A\n  white_balance temperature=2\n",
                     "test.txt:2: white_balance: temperature 2 is outside -1 to 1"},
        ParseFailure{"look 0 A\n  curve master 0,0\n", "test.txt:2: curve: needs at least two points x,y"},
        ParseFailure{"look 0 A\n  curve alpha 0,0 1,1\n", "test.txt:2: curve: channel 'alpha' is not master"},
        ParseFailure{"look 0 A\n  curve red 0,0 0.5\n", "test.txt:2: curve: curve point '0.5' is not x,y"},
        ParseFailure{"look 0 A\n  curve red 0,0 1,1.5\n", "test.txt:2: curve: curve point y 1.5 is outside 0 to 1"},
        ParseFailure{"look 0 A\n  curve red 0,0 0.5,0.4 0.5,0.6\n", "test.txt:2: curve: point x values must increase"},
        ParseFailure{"look 0 A\n  mono red=0.5 green=0.5\n", "test.txt:2: mono: give red=, green= and blue= together"},
        ParseFailure{"look 0 A\n  channel_mix red=1,0\n", "test.txt:2: channel_mix: red needs three numbers a,b,c"},
        ParseFailure{"look 0 A\n  hue_shift 270\n", "test.txt:2: hue_shift: degrees 270 is outside -180 to 180"}));

TEST(RecipeParserTest, ReadsEveryOperationWithCommentsAndSigns) {
  // The text mixes in forms the parser has to tolerate: a full comment line, a trailing comment, a
  // plus sign, a tab as indent and one line ending in a carriage return.
  const char* text =
      "# a comment line\n"
      "look 0 First   # trailing comment\n"
      "  exposure +0.5\n"
      "  contrast 1.2 pivot=0.4\n"
      "  gamma 1.1\n"
      "  white_balance tint=-0.2\n"
      "  curve blue 0,0.1 0.5,0.45 1,0.9\n"
      "  saturation 0.8\n"
      "  vibrance 0.3\n"
      "  split_tone shadow_hue=200 shadow_amount=0.1 balance=-0.2\n"
      "  fade 0.1\n"
      "\tmono red=0.3 green=0.6 blue=0.1 tint_hue=30 tint_amount=0.2\r\n"
      "  hue_shift -12\n"
      "  channel_mix green=0.1,0.8,0.1\n"
      "look 1 Second\n";
  engine::Log log(16, false);
  auto looks = tools::parseRecipes(text, "test.txt", log);
  ASSERT_TRUE(looks) << log.recent().front();
  ASSERT_EQ(looks->size(), 2u);
  const tools::LookRecipe& first = (*looks)[0];
  EXPECT_EQ(first.name, "First");
  // The operations keep their written order, and the indices below rely on it: exposure is 0 and
  // channel_mix is 11. The assertion stops the test before any index could run past the end.
  ASSERT_EQ(first.operations.size(), 12u);
  // std::get throws when the variant holds another type, so these lines check the kind of
  // operation at each position as well as its value.
  EXPECT_FLOAT_EQ(std::get<tools::Exposure>(first.operations[0]).stops, 0.5f);
  EXPECT_FLOAT_EQ(std::get<tools::Contrast>(first.operations[1]).pivot, 0.4f);
  // Only tint was written, so temperature must keep its neutral 0.
  EXPECT_FLOAT_EQ(std::get<tools::WhiteBalance>(first.operations[3]).temperature, 0);
  EXPECT_FLOAT_EQ(std::get<tools::WhiteBalance>(first.operations[3]).tint, -0.2f);
  const auto& curve = std::get<tools::Curve>(first.operations[4]);
  EXPECT_EQ(curve.channel, tools::CurveChannel::Blue);
  EXPECT_EQ(curve.curve.points().size(), 3u);
  // The balance is negative and comes last on its line, after two other named settings.
  EXPECT_FLOAT_EQ(std::get<tools::SplitTone>(first.operations[7]).balance, -0.2f);
  const auto& mono = std::get<tools::Monochrome>(first.operations[9]);
  EXPECT_EQ(mono.weights, (engine::Vec3{0.3f, 0.6f, 0.1f}));
  // This value stands just before the carriage return. As trailing characters make a number
  // invalid, reading 0.2 shows that the return was stripped first.
  EXPECT_FLOAT_EQ(mono.tintAmount, 0.2f);
  const auto& mix = std::get<tools::ChannelMix>(first.operations[11]);
  // Only the green row was given, so red must keep the identity row 1,0,0 and pass through
  // unchanged.
  EXPECT_EQ(mix.rows[0], (engine::Vec3{1, 0, 0}));
  EXPECT_EQ(mix.rows[1], (engine::Vec3{0.1f, 0.8f, 0.1f}));
  EXPECT_EQ((*looks)[1].number, 1);
  // A look line ends the look before it, so Second must not inherit any of First's operations, and
  // a look without operations is valid.
  EXPECT_TRUE((*looks)[1].operations.empty());
}

}  // namespace
