/*
 * Exercises the .cube reader and writer as text in, table out. Accepted text must give the
 * expected table and an empty log, while refused text must give no table and one warning line. One
 * test round-trips a random table through writeCube and parseCube. The last one sends a parsed
 * table on through PackedLut and gradePixels and compares the bytes with the double-precision
 * reference in lut_reference.h. Checks on the log compare all of its recent lines, so each refused
 * text gets a Log of its own.
 */
#include "engine/grading/cube_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/thread_pool.h"
#include "engine/grading/grade_pixels.h"
#include "engine/grading/packed_lut.h"
#include "engine/render/image_region.h"
#include "lut_reference.h"

namespace engine {
namespace {

// A 2-point cube whose entries are the identity, written by hand.
const std::string kTwoPointEntries =
    "0 0 0\n1 0 0\n0 1 0\n1 1 0\n"
    "0 0 1\n1 0 1\n0 1 1\n1 1 1\n";

TEST(CubeFile, ReadsKeywordsCommentsBlankLinesAndRedFastest) {
  Log log(16, false);
  // This one text mixes both line-end styles, leading blanks and tabs, trailing blanks, a plus
  // sign and an exponent. A reader that trips on one of them loses or misreads an entry, which the
  // checks below would show.
  const std::string text =
      "# made by hand\r\n"
      "TITLE \"Warm # not a comment\"\r\n"
      "LUT_IN_VIDEO_RANGE\r\n"  // another tool's keyword
      "\r\n"
      "LUT_3D_SIZE 2\r\n"
      "  0.1 0.2 0.3\r\n"
      "\t0.9 +0.2 0.3   \r\n"
      "# among the entries\r\n"
      "0.1 0.8 0.3\n1 1 0\n0 0 1e0\n1 0 1\n0 1 1\n-0.5 1.5 1";  // no final line break
  const std::optional<Lut3D> lut = parseCube(text, "warm.cube", log);
  ASSERT_TRUE(lut);
  // An unknown keyword has to be skipped silently: neither a refusal nor a warning.
  EXPECT_TRUE(log.recent().empty());
  EXPECT_EQ(lut->size(), 2);
  EXPECT_TRUE(lut->hasUnitDomain());
  EXPECT_EQ(lut->at(0, 0, 0), (Vec3{0.1f, 0.2f, 0.3f}));
  // Entry i sits at red + 2 * green + 4 * blue, so the second data line is (1, 0, 0), the third
  // (0, 1, 0) and the fifth (0, 0, 1).
  EXPECT_EQ(lut->at(1, 0, 0), (Vec3{0.9f, 0.2f, 0.3f}));
  EXPECT_EQ(lut->at(0, 1, 0), (Vec3{0.1f, 0.8f, 0.3f}));
  EXPECT_EQ(lut->at(0, 0, 1), (Vec3{0, 0, 1}));
  EXPECT_EQ(lut->at(1, 1, 1), (Vec3{-0.5f, 1.5f, 1}));  // kept as written
}

TEST(CubeFile, RefusesMalformedFilesWithOneLineNamingTheFault) {
  // The second field is only the tail of the expected warning; the loop puts the fixed start with
  // the file name before it.
  struct Case {
    std::string text;
    std::string line;
  };
  const std::string size2 = "LUT_3D_SIZE 2\n";
  const std::vector<Case> cases = {
      {"", "line 1: no LUT_3D_SIZE line"},
      {"# nothing\nTITLE \"x\"\n", "line 2: no LUT_3D_SIZE line"},
      {"0 0 0\n" + size2, "line 1: data before LUT_3D_SIZE"},
      {"LUT_3D_SIZE 1\n", "line 1: LUT_3D_SIZE 1 is out of range 2..65"},
      {"LUT_3D_SIZE 66\n", "line 1: LUT_3D_SIZE 66 is out of range 2..65"},
      {"LUT_3D_SIZE 2.5\n", "line 1: LUT_3D_SIZE needs one whole number"},
      {"LUT_3D_SIZE\n", "line 1: LUT_3D_SIZE needs one whole number"},
      {"LUT_3D_SIZE 2 2\n", "line 1: LUT_3D_SIZE needs one whole number"},
      {size2 + "LUT_3D_SIZE 2\n", "line 2: a second LUT_3D_SIZE"},
      {"LUT_1D_SIZE 1024\n", "line 1: 1D LUTs are not supported"},
      {size2 + "0 0 0\n", "line 2: 8 entries expected for LUT_3D_SIZE 2, 1 found"},
      {size2 + kTwoPointEntries + "1 1 1\n", "line 10: more than 8 entries for LUT_3D_SIZE 2"},
      {size2 + "0 0\n", "line 2: 3 values expected, 2 found"},
      {size2 + "0 0 0 0\n", "line 2: 3 values expected, more found"},
      {size2 + "0 0.5x 0\n", "line 2: '0.5x' is not a number"},
      {size2 + "0 0 0\nred 0 0\n", "line 3: 'red' is not a number"},
      {size2 + "0 nan 0\n", "line 2: 'nan' is not a finite number"},
      {size2 + "inf 0 0\n", "line 2: 'inf' is not a finite number"},
      {size2 + "0 0 1e39\n", "line 2: '1e39' is not a finite number"},  // beyond float
      {"DOMAIN_MIN 0 0 0\nDOMAIN_MAX 1 0 1\n", "line 2: domain maximum is not above its minimum"},
      {"DOMAIN_MAX 1 1 1\nDOMAIN_MIN 0 0 2\n", "line 2: domain maximum is not above its minimum"},
      {"DOMAIN_MIN 0 0 0\nDOMAIN_MAX 1 0.001 1\n", "line 2: domain narrower than 2/255"},
      {"DOMAIN_MIN 0 0\n", "line 1: 3 values expected, 2 found"},
      {"LUT_3D_INPUT_RANGE 1 0\n", "line 1: domain maximum is not above its minimum"},
      // One side alone meets the other's default.
      {"DOMAIN_MIN 0 1 0\n" + size2 + kTwoPointEntries, "line 1: domain maximum is not above its minimum"},
      {size2 + "DOMAIN_MAX 0.0002 1 1\n" + kTwoPointEntries, "line 2: domain narrower than 2/255"},
      {"# x\nDOMAIN_MIN 2 0 0\n" + size2 + kTwoPointEntries, "line 2: domain maximum is not above its minimum"},
  };
  for (const Case& c : cases) {
    Log log(16, false);
    EXPECT_FALSE(parseCube(c.text, "looks/bad.cube", log)) << c.line;
    // Comparing the whole list, not searching it, also fails when a second line is logged.
    EXPECT_EQ(log.recent(), std::vector<std::string>{"warning: LUT looks/bad.cube refused, " + c.line});
  }
}

TEST(CubeFile, WrittenTextReadsBackTheSameTable) {
  Log log(16, false);
  Lut3D look = testing::makeLut(5, testing::Look::Noise);
  look.at(0, 0, 0) = {-0.25f, 1.5f, 0};  // outside [0, 1] survives the text
  for (const bool withDomain : {false, true}) {
    // Green is as narrow as a domain may be, which six decimals would make narrower.
    if (withDomain) look.domainMin = {-0.1f, 1e-7f, 0.2f}, look.domainMax = {1.1f, 0.0078433f, 0.9f};
    // Each quote and the line break in the title must become a space. Kept as they are, the quote
    // would end the title early and the break would start a stray line.
    const std::string text = writeCube(look, "Noise \"5\"\nx");
    EXPECT_EQ(text.substr(0, text.find('\n')), "TITLE \"Noise  5  x\"");
    const std::optional<Lut3D> back = parseCube(text, "noise.cube", log);
    ASSERT_TRUE(back);
    // The domain must come back exactly, unlike the entries. At six decimals green would read 0 to
    // 0.007843, just below the least width 2/255 = 0.0078431, and the reader would refuse the
    // text.
    EXPECT_EQ(back->domainMin, look.domainMin);
    EXPECT_EQ(back->domainMax, look.domainMax);
    for (std::size_t i = 0; i < look.entries().size(); ++i) {
      // Rounding to six decimals is off by at most 5e-7; the rest leaves room for float rounding.
      EXPECT_NEAR(back->entries()[i].x, look.entries()[i].x, 6e-7);  // six decimals
      EXPECT_NEAR(back->entries()[i].y, look.entries()[i].y, 6e-7);  // six decimals
      EXPECT_NEAR(back->entries()[i].z, look.entries()[i].z, 6e-7);  // six decimals
    }
  }
  EXPECT_TRUE(log.recent().empty());
}

TEST(CubeFile, DomainRescalesTheInputBeforeTheGrid) {
  // Red spans [0, 0.5], green [0.25, 1], blue [0, 2]: red saturates half way,
  // green starts late, blue only reaches the middle of the grid.
  Log log(16, false);
  const std::string text =
      "DOMAIN_MIN 0 0.25 0\nDOMAIN_MAX 0.5 1 2\n" + writeCube(testing::makeLut(17, testing::Look::Film), "Film");
  const std::optional<Lut3D> lut = parseCube(text, "domain.cube", log);
  // The message is built only when the check fails, so back() is not called on the empty log of a
  // successful parse.
  ASSERT_TRUE(lut) << log.recent().back();
  EXPECT_EQ(lut->domainMax, (Vec3{0.5f, 1, 2}));

  Image pixels(256, 64);
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x) {
      std::uint8_t* p = pixels.pixel(x, y);
      // Blue wraps modulo 256, for example 280 becomes 24 at x = 40, y = 0, so the three channels
      // meet in many combinations.
      p[0] = std::uint8_t(x), p[1] = std::uint8_t(255 - x), p[2] = std::uint8_t(x * 7 + y * 4), p[3] = 255;
    }
  Image graded(pixels.width, pixels.height);
  ThreadPool pool(2);
  gradePixels(PackedLut(*lut), regionOf(pixels, {0, 0, pixels.width, pixels.height}),
              regionOf(graded, {0, 0, graded.width, graded.height}), pool);
  double worst = 0;
  for (std::size_t i = 0; i < pixels.rgba.size(); i += 4) {
    // Red byte 128 is 0.502, above its maximum 0.5, and clamps to the last grid point. Green byte
    // 63 is 0.247, below 0.25, and clamps to the first. Blue byte 255 is half of its domain,
    // position 8 of 0 to 16.
    const auto expected = testing::referenceGrade(*lut, pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2]);
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(graded.rgba[i + c] - expected[c]));
  }
  // Off the unit domain positions are kept to 1/255 of a cell, which adds a
  // little to the rounding.
  EXPECT_LE(worst, 0.75);
}

}  // namespace
}  // namespace engine
