#include "app/gallery/photo_fit.h"

#include <gtest/gtest.h>

namespace {

using Aspect = Podesavanja::AspecRatio;

// The rows of the layout, at and around their thresholds, for a square photo.
TEST(PhotoFit, RowsFollowTheScreenRatioThenTheAspectClass) {
  struct Case {
    int width, height;
    float sx, sy, y;
  } cases[] = {
      {1080, 1944, 5.65f, 5.65f, 1.48f},     // exactly 1.8: the aspect class's row
      {1000, 1810, 5, 4.99f, 1.805f},        // 1.81
      {1080, 2160, 5, 4.99f, 1.805f},        // exactly 2.0
      {1000, 2010, 4.865f, 4.86f, 1.8724f},  // 2.01
      {1080, 1800, 6, 6, 1.295f},            // 9:15
      {1200, 1920, 6.25f, 6.25f, 1.17f},     // 10:16
      {1536, 2048, 6.25f, 6.25f, 1.17f},     // 3:4
  };
  for (const Case& c : cases) {
    float ratio = static_cast<float>(c.height) / static_cast<float>(c.width);
    PhotoFit fit = fitPhoto(ratio, Podesavanja::classifyAspect(c.width, c.height), 1080, 1080);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    EXPECT_FLOAT_EQ(fit.scale.x, c.sx);
    EXPECT_FLOAT_EQ(fit.scale.y, c.sy);
    EXPECT_FLOAT_EQ(fit.scale.z, 0.1f);
    EXPECT_FLOAT_EQ(fit.position.x, 0);
    EXPECT_FLOAT_EQ(fit.position.y, c.y);
  }
}

// Each photo keeps its own proportions, its longer side on the frame's.
TEST(PhotoFit, APhotoKeepsItsOwnProportions) {
  PhotoFit tall = fitPhoto(16.0f / 9, Aspect::_9_16, 800, 1200);
  EXPECT_FLOAT_EQ(tall.scale.x, 5.65f * 800 / 1200);
  EXPECT_FLOAT_EQ(tall.scale.y, 5.65f);
  PhotoFit wide = fitPhoto(16.0f / 9, Aspect::_9_16, 2000, 1000);
  EXPECT_FLOAT_EQ(wide.scale.x, 5.65f);
  EXPECT_FLOAT_EQ(wide.scale.y, 5.65f / 2);
}

}  // namespace
