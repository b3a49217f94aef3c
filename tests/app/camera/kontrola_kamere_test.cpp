/*
 * Checks the live camera screen: where the preview sits, how the feed is scaled and turned, which
 * device is chosen, and how buttons, pauses and feed trouble are handled. Each test launches the
 * scene with a camera list in text form, giving the facing and, where it matters, the size and
 * rotation of synthetic devices. It then steps frames and reads the state of the kontrolaKamere
 * component. The last test swaps the running feed for a wrapper, so that trouble can be switched
 * on and off at will.
 */
#include "app/camera/kontrola_kamere.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/scene/scene_entry.h"
#include "engine/devices/camera_feed.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/text_mesh.h"
#include "tests/app/app_fixture.h"

using namespace engine;
using Prelaz = Podesavanja::Prelazi_Iz_Ekrana_U_Ekran;

namespace {

class CameraScreen : public app_testing::AppFixture {
 protected:
  kontrolaKamere* k = nullptr;
  // Three frames are enough for the preview window and the device choice. Tests that depend on the
  // picture itself go on with waitForFeed.
  void launch(int w = 1080, int h = 1920, std::string cameras = "synthetic") {
    startEngine(w, h, std::move(cameras));
    buildScene(*engine);
    openCameraScreen();
    k = scene().find("HolderKamera")->getComponent<kontrolaKamere>();
    frames(3);
  }
  // Waits until the feed has started and the quad has been fitted.
  void waitForFeed() { frames(10); }
};

TEST_F(CameraScreen, PreviewWindowIsASquareWhoseTopIsAt93Percent) {
  struct Case {
    int w, h;
    PixelRect window;
  };
  // In these cases the side is the smaller of the width and 0.625 of the height, centred across,
  // with y counted from the bottom. For 800x1200 the side is 750, x is (800 - 750) / 2 = 25 and y
  // is 0.93 * 1200 - 750 = 366.
  const Case cases[] = {
      // Each of x, y, width and height rounded down: 705.6 is row 705.
      {1080, 1920, {0, 705, 1080, 1080}},  {1080, 1800, {0, 594, 1080, 1080}},   {1200, 1920, {0, 585, 1200, 1200}},
      {800, 1200, {25, 366, 750, 750}},    {1536, 2048, {128, 624, 1280, 1280}}, {1080, 2160, {0, 928, 1080, 1080}},
      {1080, 2280, {0, 1040, 1080, 1080}},
  };
  for (const Case& c : cases) {
    launch(c.w, c.h);
    PixelRect r = k->KameraSaEfektima->pixelRect();
    EXPECT_EQ(r, c.window) << c.w << "x" << c.h << " got " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    // The one-pixel tolerance covers the rounding down: at 1080x1920 the top is 705 + 1080 = 1785
    // against 1785.6.
    EXPECT_NEAR(r.y + r.height, 0.93 * c.h, 1.0) << c.w << "x" << c.h;
    TearDown();
  }
}

TEST_F(CameraScreen, QuadFitsTheFeedAndMirrorsFrontCameras) {
  launch(1080, 1920, "synthetic:back@1920x1080r90");
  waitForFeed();
  Vec3 s = k->SlikaPrava->localScale();
  // The height is fixed at 10 and the width follows the unrotated feed: 10 * 1920 / 1080 = 17.78.
  EXPECT_NEAR(s.x, 17.78f, 0.01f);
  EXPECT_NEAR(s.y, 10, 1e-4f);
  EXPECT_NEAR(k->SlikaPrava->localEulerAngles().z, 270, 1e-3f) << "-90 degrees";
  TearDown();

  launch(1080, 1920, "synthetic:front@640x480r270");
  waitForFeed();
  s = k->SlikaPrava->localScale();
  // 10 * 640 / 480 = 13.33, and the negative sign does the mirroring.
  EXPECT_NEAR(s.x, -13.33f, 0.01f);
  EXPECT_NEAR(s.y, 10, 1e-4f);
  // A mirrored feed turns the other way: its 270 degrees are applied as +270, whereas the back
  // camera's 90 were applied as -90. Both read back as 270.
  EXPECT_NEAR(k->SlikaPrava->localEulerAngles().z, 270, 1e-3f);
  EXPECT_EQ(k->SlikaPrava->localPosition(), (Vec3{0, 0, 1}));
}

TEST_F(CameraScreen, FirstActivationPicksTheLastFrontCameraAndSwitchesBetweenTheFirstTwo) {
  launch(1080, 1920, "synthetic:back,front,front");
  // The devices are 0 back, 1 front and 2 front, so the last front camera is index 2.
  EXPECT_EQ(k->red_brojKamere, 2);
  EXPECT_EQ(k->broj_kamera, 3);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    tap(*k->switch_kamera_dugme);
    frames(20);
    seen.push_back(k->red_brojKamere);
    EXPECT_TRUE(k->TeksturaKamera && k->TeksturaKamera->isPlaying());
  }
  // From device 2 the first switch goes to 0, and after that it alternates between 0 and 1. The
  // third device is not reached again this way.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 0}));
}

TEST_F(CameraScreen, TheSwitchIsDimmedWhileThereIsOneCameraOrNone) {
  struct Case {
    const char* cameras;
    bool usable;
  } cases[] = {{"synthetic:front", false}, {"none", false}, {"synthetic:back,front", true}};
  for (const Case& c : cases) {
    launch(1080, 1920, c.cameras);
    const TextMesh* icon = k->switch_kamera_dugme->findChild("Ikona")->getComponent<TextMesh>();
    // Full opacity is the usable look; a lower alpha means dimmed.
    EXPECT_EQ(icon->color.a == 1, c.usable) << c.cameras;
    TearDown();
  }
}

// Child 0 of the button is its normal look and child 1 the pressed one. A press that is released
// elsewhere starts nothing, while a press begun elsewhere and released on the button does. The
// transition to iz_kamere_u_share is the sign that a capture started.
TEST_F(CameraScreen, CaptureActsOnTheReleasePointAlone) {
  launch();
  press(screenPointOf(*k->screenshot_dugme));
  EXPECT_TRUE(k->screenshot_dugme->child(1).activeSelf()) << "pressed look";
  release({5, 5});
  EXPECT_TRUE(k->screenshot_dugme->child(0).activeSelf()) << "normal look back";
  EXPECT_FALSE(k->screenshot_dugme->child(1).activeSelf());
  EXPECT_NE(podesavanja().trenutni_prelaz, Prelaz::iz_kamere_u_share);

  press({5, 5});
  release(screenPointOf(*k->screenshot_dugme));
  EXPECT_EQ(podesavanja().trenutni_prelaz, Prelaz::iz_kamere_u_share);
}

TEST_F(CameraScreen, FeedRestartsAfterComingBack) {
  launch();
  waitForFeed();
  // Stopped by hand, so a feed found playing later can only have been restarted after the pause.
  k->TeksturaKamera->stop();
  engine->setPaused(true);
  engine->setPaused(false);
  // 20 frames are 0.33 s, short of the 0.4 s delay; the ten further frames bring it to 0.5 s.
  frames(20);
  EXPECT_FALSE(k->TeksturaKamera->isPlaying()) << "not before 0.4 s";
  frames(10);
  EXPECT_TRUE(k->TeksturaKamera->isPlaying());
}

TEST_F(CameraScreen, NoCameraLeavesThePreviewEmptyWithALogLine) {
  launch(1080, 1920, "none");
  frames(5);
  // Without a device there is no feed object at all, not a stopped one, so the pointer has to be
  // checked before use.
  EXPECT_EQ(k->TeksturaKamera, nullptr);
  EXPECT_TRUE(engine->log().contains("<color=white>Camera:</color> "));
}

}  // namespace

namespace {

// A working feed whose trouble line the test sets.
class TroubledFeed final : public CameraFeed {
 public:
  // Forwards to the wrapped feed everything but trouble(), so the preview keeps working while the
  // test decides what is reported.
  explicit TroubledFeed(std::shared_ptr<CameraFeed> inner) : inner_(std::move(inner)) {}
  CameraTrouble trouble_ = CameraTrouble::None;

  void play() override { inner_->play(); }
  void stop() override { inner_->stop(); }
  bool isPlaying() const override { return inner_->isPlaying(); }
  int width() const override { return inner_->width(); }
  int height() const override { return inner_->height(); }
  int rotationAngle() const override { return inner_->rotationAngle(); }
  const std::string& deviceName() const override { return inner_->deviceName(); }
  TexturePtr texture() const override { return inner_->texture(); }
  CameraTrouble trouble() const override { return trouble_; }
  void update(double appTime) override { inner_->update(appTime); }

 private:
  // Shared ownership keeps the real feed alive once TeksturaKamera points at the wrapper instead.
  std::shared_ptr<CameraFeed> inner_;
};

TEST_F(CameraScreen, TheFeedsTroubleLineShowsOverThePreviewWhileItLasts) {
  launch();
  waitForFeed();
  ASSERT_TRUE(k->TeksturaKamera);
  auto feed = std::make_shared<TroubledFeed>(k->TeksturaKamera);
  k->TeksturaKamera = feed;
  SceneObject* status = scene().findByPath("/HolderKamera/Poruka_Kamere/Tekst");
  ASSERT_TRUE(status && status->activeInScene());
  auto* text = status->getComponent<TextMesh>();
  // The message is refreshed as frames are stepped, so one frame has to follow each change of
  // trouble_ before the text is read.
  frames(1);
  EXPECT_EQ(text->text, "");
  feed->trouble_ = CameraTrouble::Disconnected;
  frames(1);
  EXPECT_EQ(text->text, "Camera disconnected\nPlug it back in");
  feed->trouble_ = CameraTrouble::None;
  frames(1);
  EXPECT_EQ(text->text, "");
}

}  // namespace
