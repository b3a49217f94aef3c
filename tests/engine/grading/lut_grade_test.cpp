/*
 * Drives the LUT grading component from outside: a strip texture goes in, apply grades a window of
 * a small picture in place, and the bytes, the active state and the log are checked. The fixture
 * holds one scene, pool and picture for each test, and the picture tests compare against a copy
 * taken before the first call. Order matters in several of them, since new pixels in a texture are
 * noticed only at the next apply and a camera is claimed only during the scene's updates. The last
 * test uses the texture cache without a component.
 */
#include "engine/grading/lut_grade.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/thread_pool.h"
#include "engine/grading/lut_strip.h"
#include "engine/graphics/camera.h"
#include "engine/render/image_region.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// The name is not decoration: it turns up in refusal warnings and in the described fields, and
// tests match it there.
TexturePtr stripTexture(const Lut3D& lut, std::string name) {
  return std::make_shared<Texture>(lutToStrip(lut), nullptr, std::move(name));
}

// A new Lut3D is the identity, so a grid value of 0.25 becomes 0.75. The result is linear, so
// interpolation keeps it between grid points too, and byte 40 should grade to 215.
Lut3D inverse() {
  Lut3D lut(9);
  for (Vec3& v : lut.entries()) v = Vec3{1, 1, 1} - v;
  return lut;
}

// The bool and text fields a component describes.
struct FieldRecorder : FieldVisitor {
  std::map<std::string, std::string> fields;
  void field(std::string_view name, bool value) override { fields[std::string(name)] = value ? "on" : "off"; }
  void field(std::string_view name, std::string_view value) override { fields[std::string(name)] = value; }
  // The remaining overloads drop their values, so only bool and text fields can affect the exact
  // map comparison.
  void field(std::string_view, std::int64_t) override {}
  void field(std::string_view, double) override {}
  void field(std::string_view, Vec3) override {}
  void field(std::string_view, Rect) override {}
  void field(std::string_view, const SceneObject*) override {}
  void field(std::string_view, const std::vector<std::string>&) override {}
  void enumField(std::string_view, std::string_view) override {}
};

struct LutGradeTest : ::testing::Test {
  // Members are built in the order written, and each needs earlier ones: the scene takes the log,
  // the holder comes from the scene, the grade from the holder, and the region points into the
  // picture.
  Log log{16, false};
  Scene scene{log};
  SceneObject& holder = scene.createObject("EffectsCamera");
  LutGrade& grade = holder.addComponent<LutGrade>();
  ThreadPool pool{2};
  Image picture{12, 6};
  // The stride is the full picture row, 12 * 4 = 48 bytes, so the window covers x 2 to 8 and y 1
  // to 3. It holds a raw pointer, so the picture's pixel storage must not be reallocated while it
  // is in use.
  ImageRegion region{picture.pixel(2, 1), picture.width * 4, 7, 3};  // a window inside the picture

  LutGradeTest() {
    // Bytes run from 40 to 255, then wrap to 0 and end at 71, so neighbours always differ and a
    // write to the wrong place shows.
    for (std::size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = std::uint8_t(40 + i);
  }
  // Channel c of the pixel at (x, y), as the grade left it.
  int at(int x, int y, int c) { return picture.pixel(x, y)[c]; }
};

TEST_F(LutGradeTest, GradesItsRegionWithTheStripTextureAndLeavesAlpha) {
  const Image before = picture;
  grade.setLutTexture(stripTexture(inverse(), "looks/negative.png"));
  ASSERT_TRUE(grade.effectActive());
  grade.apply(region, pool);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const bool inside = x >= 2 && x < 9 && y >= 1 && y < 4;
      for (int c = 0; c < 4; ++c)
        EXPECT_EQ(at(x, y, c), inside && c < 3 ? 255 - before.pixel(x, y)[c] : before.pixel(x, y)[c]);
    }
}

TEST_F(LutGradeTest, PassesPicturesThroughWhenOffOrWithoutALook) {
  const Image before = picture;
  EXPECT_FALSE(grade.effectActive());  // no look yet
  grade.apply(region, pool);
  grade.setLutTexture(stripTexture(inverse(), "negative"));
  grade.enableEffect(false);
  EXPECT_FALSE(grade.effectActive());
  EXPECT_TRUE(grade.enabled());  // the component itself stays on
  grade.apply(region, pool);
  grade.enableEffect(true);
  // Now the switch is on and the look is gone, so each reason for passing through is tried by
  // itself.
  grade.setLutTexture(nullptr);
  EXPECT_FALSE(grade.effectActive());
  grade.apply(region, pool);
  EXPECT_EQ(picture.rgba, before.rgba);
}

TEST_F(LutGradeTest, RefusesATextureThatIsNoStripOnce) {
  const Image before = picture;
  // 20 * 20 is 400 and 30 * 30 is 900, so neither side is the square of the other.
  const TexturePtr photo = std::make_shared<Texture>(Image(30, 20), nullptr, "photos/cat.png");
  grade.setLutTexture(photo);
  grade.setLutTexture(stripTexture(inverse(), "negative"));
  grade.setLutTexture(photo);  // seen before: no second line
  // Here the refusal is known as soon as the texture is set, without an apply.
  EXPECT_FALSE(grade.effectActive());
  grade.apply(region, pool);
  EXPECT_EQ(picture.rgba, before.rgba);
  EXPECT_EQ(log.recent(),
            std::vector<std::string>{"warning: LUT photos/cat.png refused: 30x20 is neither N*N x N nor N x N*N"});
}

TEST_F(LutGradeTest, FollowsNewPixelsOfTheSameTexture) {
  const Image before = picture;
  const TexturePtr look = stripTexture(inverse(), "looks/live.png");
  grade.setLutTexture(look);
  // The texture object stays the same and setLutTexture is not called again. A grade that kept the
  // old table would still invert the picture.
  look->replace(lutToStrip(Lut3D(5)));  // now the identity
  grade.apply(region, pool);
  EXPECT_EQ(picture.rgba, before.rgba);
  look->replace(Image(3, 3));         // now no strip at all
  EXPECT_TRUE(grade.effectActive());  // not known until the next apply
  grade.apply(region, pool);
  EXPECT_FALSE(grade.effectActive());
  EXPECT_TRUE(log.contains("LUT looks/live.png refused"));
}

TEST_F(LutGradeTest, DescribesItsLookAndSwitch) {
  FieldRecorder recorder;
  grade.setLutTexture(stripTexture(inverse(), "looks/negative.png"));
  grade.enableEffect(false);
  grade.describe(recorder);
  EXPECT_EQ(recorder.fields,
            (std::map<std::string, std::string>{{"lutTexture", "looks/negative.png"}, {"effectEnabled", "off"}}));
}

TEST_F(LutGradeTest, BecomesThePostEffectOfItsCameraWhileEnabled) {
  Camera& camera = holder.addComponent<Camera>();
  scene.runUpdates();
  scene.runLateUpdates();
  EXPECT_EQ(camera.postEffect, &grade);
  // Disabling gives the camera up at once, with no update in between.
  grade.setEnabled(false);
  EXPECT_EQ(camera.postEffect, nullptr);

  // A camera that already has an effect keeps it.
  LutGrade other;
  camera.postEffect = &other;
  grade.setEnabled(true);
  scene.runLateUpdates();
  EXPECT_EQ(camera.postEffect, &other);
}

TEST(LutTextureCache, ConvertsEachTextureVersionOnceAndKeepsTheLastFew) {
  Log log(16, false);
  LutTextureCache cache(2);
  const TexturePtr a = stripTexture(inverse(), "a"), b = stripTexture(Lut3D(3), "b"), c = stripTexture(Lut3D(4), "c");
  const auto tableA = cache.tableFor(a, log), tableB = cache.tableFor(b, log);
  ASSERT_TRUE(tableA && tableB);
  EXPECT_EQ(tableB->size(), 3);
  // The same pointer means no second conversion. This lookup also makes a the most recent, which
  // is why c pushes out b and not a.
  EXPECT_EQ(cache.tableFor(a, log), tableA);  // back to a look seen before
  cache.tableFor(c, log);                     // b, the least recent, goes
  EXPECT_EQ(cache.tableFor(a, log), tableA);
  EXPECT_NE(cache.tableFor(b, log), tableB);  // converted again
  a->replace(lutToStrip(Lut3D(6)));
  // The texture is the same but its pixels are new, so the table kept for the old version must not
  // be returned.
  EXPECT_EQ(cache.tableFor(a, log)->size(), 6);
}

}  // namespace
}  // namespace engine
