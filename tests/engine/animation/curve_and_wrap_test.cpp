/*
 * Checks curve sampling and wrap modes against tables of worked examples. Each row builds its
 * input, makes one call and compares the result within a small tolerance, and the failure text
 * says which row broke. The last test sends each wrap mode through its name and back.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_curve.h"
#include "engine/animation/wrap_mode.h"

using namespace engine;

namespace {

// Keys are written as time, value, tangent, and the rows list them in ascending time.
struct CurveCase {
  const char* what;
  std::vector<Keyframe> keys;
  float time;
  float expected;
};

TEST(AnimationCurve, SamplesEachTangentAsDocumented) {
  using enum Tangent;
  // At a middle Smooth key the neighbours' slope is not taken blindly. In the row beside a level
  // neighbour it would be (1 - 0) / 2 = 0.5 and pull the curve to -0.0625 half way; the expected 0
  // needs slope 0 there. At the peak the slope is 0 too, so a quarter into the fall gives 1 -
  // 0.15625 = 0.84375.
  const std::vector<CurveCase> cases = {
      {"no keys", {}, 0.5f, 0},
      {"one key holds everywhere", {{1, 7, Smooth}}, 0, 7},
      {"before the first key", {{1, 2, Linear}, {2, 4, Linear}}, 0, 2},
      {"after the last key", {{1, 2, Linear}, {2, 4, Linear}}, 5, 4},
      {"on a key", {{0, 0, Linear}, {1, 10, Linear}, {2, 0, Linear}}, 1, 10},
      {"linear quarter", {{0, 0, Linear}, {1, 8, Linear}}, 0.25f, 2},
      {"constant holds until the next key", {{0, 3, Constant}, {1, 9, Linear}}, 0.999f, 3},
      {"constant jumps at the next key", {{0, 3, Constant}, {1, 9, Linear}}, 1, 9},
      {"smooth two keys: half way", {{0, 0, Smooth}, {2, 10, Smooth}}, 1, 5},
      // Flat ends ease: 3s^2 - 2s^3 at s = 1/4.
      {"smooth two keys ease in", {{0, 0, Smooth}, {1, 1, Smooth}}, 0.25f, 0.15625f},
      // Slopes 0, 2, 0: half way into the first segment 0.5 * 2 - 0.125 * 2 = 0.75.
      {"smooth middle key keeps the neighbours' slope", {{0, 0, Smooth}, {1, 2, Smooth}, {2, 4, Smooth}}, 0.5f, 0.75f},
      {"smooth stays level beside a level neighbour", {{0, 0, Smooth}, {1, 0, Smooth}, {2, 1, Smooth}}, 0.5f, 0},
      {"smooth stays below a peak", {{0, 0, Smooth}, {1, 1, Smooth}, {2, 0, Smooth}}, 1.25f, 0.84375f},
      {"the key that starts a segment chooses its shape", {{0, 0, Linear}, {1, 10, Smooth}, {2, 0, Smooth}}, 0.5f, 5},
  };
  for (const CurveCase& c : cases) EXPECT_NEAR(AnimationCurve(c.keys).sample(c.time), c.expected, 1e-5f) << c.what;
}

struct WrapCase {
  WrapMode mode;
  float length;
  double elapsed;
  float expected;
};

TEST(WrapMode, MapsPlayTimeIntoTheClip) {
  using enum WrapMode;
  // PingPong repeats every two lengths: with length 2, 2.5 runs backwards to 4 - 2.5 = 1.5, and
  // 4.5 starts over at 0.5. A zero length leaves nothing to take a remainder by and must give 0.
  const std::vector<WrapCase> cases = {
      {Once, 2, 0.5, 0.5f}, {Once, 2, 3, 2},          {ClampForever, 2, 10, 2}, {Loop, 2, 2.5, 0.5f},
      {Loop, 2, 4, 0},      {PingPong, 2, 1.5, 1.5f}, {PingPong, 2, 2.5, 1.5f}, {PingPong, 2, 4.5, 0.5f},
      {Loop, 0, 3, 0},      {PingPong, 0, 3, 0},
  };
  for (const WrapCase& c : cases)
    EXPECT_NEAR(clipTimeAt(c.elapsed, c.length, c.mode), c.expected, 1e-6f)
        << wrapModeName(c.mode) << " length " << c.length << " after " << c.elapsed;
}

TEST(WrapMode, NamesGoBothWays) {
  for (WrapMode m : {WrapMode::Once, WrapMode::Loop, WrapMode::PingPong, WrapMode::ClampForever})
    EXPECT_EQ(parseWrapMode(wrapModeName(m)), m);
  // An unknown name gives no value instead of a default mode.
  EXPECT_FALSE(parseWrapMode("forever"));
}

}  // namespace
