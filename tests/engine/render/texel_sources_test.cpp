/*
 * Checks the bulk fill() of the texel sources against AffineSource::next(), which yields one texel
 * per call and moves on by one step. Both sides start from the same fixed-point position, where
 * kOne stands for one texel, and their output must match byte for byte on each SIMD target the
 * machine can run. Output is collected as one 32-bit value per texel, so a mismatch is reported by
 * pixel.
 */
#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <vector>

#include "engine/render/texel_sources.h"
#include "raster_test_support.h"

namespace engine {
namespace {

using namespace raster;

// The row sources are shortcuts for an affine mapping that stays on one
// texture row; the general affine source, one pixel at a time, is their
// reference, on every SIMD target.
TEST(TexelSources, RowSourcesGiveTheAffineSourcesBytesOnEverySimdTarget) {
  const auto texture = test::noiseTexture(37, 11, 8);
  const TextureView view(texture->image());
  struct Case {
    double start, step;  // texels
  };
  // Covers backward, zero and very large steps and starts far outside the 37 texels. From -80 with
  // step 0.25 the texture is reached after 320 pixels, so a count of 300 stays on the clamped edge
  // and 600 crosses into the picture. From 500 with step -0.9 it is entered from the right after
  // about 516.
  const Case cases[] = {
      {0.3, 0.37},  {-3.2, 0.5}, {30.1, 0.61}, {0.0, 1.0},    {2.5, 1.5},  {-1.7, 1.999}, {36.4, -0.61}, {40.2, -1.3},
      {18.0, -2.0}, {-5.0, 3.7}, {0.2, 0.0},   {36.9, 0.013}, {1.0, 70.0}, {500.0, -0.9}, {-80.0, 0.25}, {12.75, -0.08},
  };
  // The first and last rows lie outside the 11 texture rows and clamp, 4.0 hits a row exactly, and
  // the other two need a blend of two rows in the bilinear case.
  const double rows[] = {-0.5, 2.25, 4.0, 10.6, 14.0};
  const int counts[] = {1, 7, 33, 300, 600};

  for (std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    hwy::SetSupportedTargetsForTest(target);
    for (const Case& c : cases)
      for (double row : rows)
        for (int count : counts) {
          // The cast cuts towards zero, but the source and its reference get the same integers, so
          // this loss cannot cause a difference.
          const auto fixed = [](double texels) { return static_cast<std::int64_t>(texels * double(kOne)); };
          const std::int64_t tx = fixed(c.start), ty = fixed(row), step = fixed(c.step);
          std::vector<std::uint32_t> bilinear(count), nearest(count), expectBilinear(count), expectNearest(count);
          // The closing 0 is the vertical step; it keeps the general source on one texture row,
          // the only mapping the row sources handle.
          AffineSource<true> bilinearReference{view, tx, ty, step, 0};
          AffineSource<false> nearestReference{view, tx, ty, step, 0};
          // Each next() moves its source on, so the expected texels must be taken in order and
          // once each.
          for (int i = 0; i < count; ++i) {
            expectBilinear[i] = bilinearReference.next();
            expectNearest[i] = nearestReference.next();
          }
          // The row sources take the row before the column, the other way round from AffineSource.
          BilinearRowSource(view, ty, tx, step).fill(reinterpret_cast<std::uint8_t*>(bilinear.data()), count);
          NearestRowSource(view, ty, tx, step).fill(reinterpret_cast<std::uint8_t*>(nearest.data()), count);
          SCOPED_TRACE(::testing::Message() << hwy::TargetName(target) << " start " << c.start << " step " << c.step
                                            << " row " << row << " count " << count);
          ASSERT_EQ(bilinear, expectBilinear);
          ASSERT_EQ(nearest, expectNearest);
        }
  }
  hwy::SetSupportedTargetsForTest(0);
}

// Turned and sheared quads: fill() against next(), which samples one pixel at
// a time with the edges clamped.
TEST(TexelSources, AffineFillGivesTheBytesOfNextOnEverySimdTarget) {
  const auto texture = test::noiseTexture(61, 47, 10);
  const TextureView view(texture->image());
  struct Case {
    double x, y, stepX, stepY;  // texels
  };
  // The paths slant across the 61x47 texture. Some begin outside it: from y = -2 with step 0.3 the
  // first texel row is reached at the seventh step. Others leave it early: a step of 70 is past
  // the right edge at the second pixel.
  const Case cases[] = {
      {3.3, 2.1, 0.7, 0.7},    {50.2, 4.4, -0.35, 0.6}, {10.0, 40.0, 0.9, -0.41}, {0.0, 0.0, 1.0, 1.0},
      {30.5, 20.5, 0.0, 0.3},  {-4.0, 10.0, 0.5, 0.05}, {20.0, 45.9, 0.2, 0.01},  {5.0, 5.0, 2.6, 1.9},
      {58.7, 1.2, -0.1, 0.08}, {1.0, 1.0, 70.0, 0.5},   {30.0, -2.0, 0.02, 0.3},  {12.25, 33.75, -0.03, -0.02},
  };
  for (std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    hwy::SetSupportedTargetsForTest(target);
    for (const Case& c : cases)
      for (int count : {1, 9, 40, 300}) {
        const auto fixed = [](double texels) { return static_cast<std::int64_t>(texels * double(kOne)); };
        const auto check = [&](auto source) {
          // The copy has to be made before anything is read, so that next() and fill() both begin
          // at the first texel.
          auto reference = source;
          std::vector<std::uint32_t> filled(count), expected(count);
          for (std::uint32_t& texel : expected) texel = reference.next();
          source.fill(reinterpret_cast<std::uint8_t*>(filled.data()), count);
          // A failure here leaves only the lambda, so the remaining cases still run.
          ASSERT_EQ(filled, expected) << hwy::TargetName(target) << " at " << c.x << "," << c.y << " step " << c.stepX
                                      << "," << c.stepY << " count " << count;
        };
        check(AffineSource<true>{view, fixed(c.x), fixed(c.y), fixed(c.stepX), fixed(c.stepY)});
        check(AffineSource<false>{view, fixed(c.x), fixed(c.y), fixed(c.stepX), fixed(c.stepY)});
      }
  }
  hwy::SetSupportedTargetsForTest(0);
}

TEST(TexelSources, MirroredRunGivesTheAffineSourcesBytesOnEverySimdTarget) {
  const auto texture = test::noiseTexture(700, 3, 9);
  const TextureView view(texture->image());
  for (std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    hwy::SetSupportedTargetsForTest(target);
    for (int count : {1, 7, 33, 300, 700}) {
      // Places the run in the middle of the 700 texels. For a count of 300 it starts at 699 - 200
      // = 499 and ends at texel 200; for 700 it runs from 699 down to 0.
      const int start = 699 - (700 - count) / 2;  // the run ends inside the row
      std::vector<std::uint32_t> mirrored(count), expected(count);
      // Whole texel positions on row 1 with a step of minus one texel, the general form of reading
      // a row backwards.
      AffineSource<false> reference{view, std::int64_t{start} * kOne, kOne, -kOne, 0};
      for (std::uint32_t& texel : expected) texel = reference.next();
      // The pointer names the first texel to be output, at four bytes per texel, and the run reads
      // towards lower addresses from there.
      MirroredRun{view.row(1) + start * 4}.fill(reinterpret_cast<std::uint8_t*>(mirrored.data()), count);
      ASSERT_EQ(mirrored, expected) << hwy::TargetName(target) << " count " << count;
    }
  }
  hwy::SetSupportedTargetsForTest(0);
}

}  // namespace
}  // namespace engine
