// The webcam back-end end to end against fake devices: the real device
// list, capture session, buffers and feed, with the ioctls answered in memory.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "hosts/desktop/v4l2/v4l2_camera_backend.h"
#include "tests/hosts/temporary_folder.h"
#include "tests/hosts/v4l2/fake_video_devices.h"

namespace hosts {
namespace {

class WebcamRecoveryTest : public ::testing::Test {
 protected:
  WebcamRecoveryTest() {
    devices->plug(0, "Cam", {64, 48});
    opened = backend.open("Cam", 640, 480);
    feed = dynamic_cast<WebcamFeed*>(opened.get());
  }

  // Updates the feed at app time `now` until `done` holds, for at most a few
  // real seconds: the capture and its opening run on threads of their own.
  bool updateUntil(double now, const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      feed->update(now);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  // Sends a frame of this luma and waits until the feed shows it.
  bool frameShows(double now, std::uint8_t luma) {
    return updateUntil(now, [&] { return devices->sendFrame(0, luma); }) && updateUntil(now, [&] {
             return feed->height() == 48 && feed->texture()->image().pixel(0, 0)[0] == grey(luma);
           });
  }

  // What limited-range YUYV grey becomes in RGB.
  static std::uint8_t grey(std::uint8_t luma) { return std::uint8_t(std::lround((luma - 16) * 255.0 / 219.0)); }

  bool live(double now) {
    return updateUntil(now, [&] { return !feed->opening() && devices->streaming(0); });
  }

  testing::TemporaryFolder folder;
  std::shared_ptr<testing::FakeVideoDevices> devices = std::make_shared<testing::FakeVideoDevices>(folder.path());
  engine::Log log{256, false};
  V4l2CameraBackend backend{{}, std::make_shared<engine::TextureMemory>(), log, {folder.path(), devices}};
  std::unique_ptr<engine::CameraFeed> opened;
  WebcamFeed* feed = nullptr;
};

TEST_F(WebcamRecoveryTest, OpensOffTheCallersThreadAtThirtyFramesASecondAndShowsFrames) {
  EXPECT_EQ(devices->opens(0), 0) << "open() only finds the webcam; playing opens it";
  feed->play();
  EXPECT_EQ(feed->height(), engine::CameraFeed::kPlaceholderSize) << "the waiting state until a frame arrives";
  ASSERT_TRUE(live(0));
  EXPECT_EQ(devices->opens(0), 1);
  EXPECT_EQ(devices->interval(0), (FrameInterval{1, 30}));
  ASSERT_TRUE(frameShows(0, 120));
  ASSERT_TRUE(frameShows(0.5, 200));
  EXPECT_EQ(feed->trouble(), engine::CameraTrouble::None);

  feed->stop();
  EXPECT_FALSE(devices->streaming(0));
}

TEST_F(WebcamRecoveryTest, AnUnpluggedWebcamSaysSoAndComesBackLiveWhenPluggedIn) {
  feed->play();
  ASSERT_TRUE(live(0));
  ASSERT_TRUE(frameShows(0, 120));

  devices->unplug(0);
  ASSERT_TRUE(updateUntil(0.1, [&] { return feed->trouble() == engine::CameraTrouble::Disconnected; }));
  EXPECT_TRUE(feed->isPlaying()) << "the app still wants its camera";
  EXPECT_TRUE(log.contains("warning: webcam 'Cam' stopped: No such device"));
  // Looked for again and again while it is away, with no new log line each time.
  std::size_t lines = log.recent().size();
  for (double now = 1.2; now < 5; now += 1.1) ASSERT_TRUE(updateUntil(now, [&] { return !feed->opening(); }));
  EXPECT_EQ(feed->trouble(), engine::CameraTrouble::Disconnected);
  EXPECT_LE(log.recent().size(), lines + 1) << "one line saying it is missing, not one per look";

  devices->plug(0, "Cam", {64, 48});
  ASSERT_TRUE(updateUntil(6.5, [&] { return devices->streaming(0) && !feed->opening(); }));
  ASSERT_TRUE(frameShows(6.5, 60));
  EXPECT_EQ(feed->trouble(), engine::CameraTrouble::None);
  EXPECT_TRUE(log.contains("webcam 'Cam' is back"));
}

TEST_F(WebcamRecoveryTest, AStalledWebcamIsReopened) {
  feed->play();
  ASSERT_TRUE(live(0));
  ASSERT_TRUE(frameShows(0, 120));
  ASSERT_TRUE(updateUntil(1.9, [] { return true; }));
  EXPECT_EQ(feed->trouble(), engine::CameraTrouble::None) << "a short gap is no stall";

  feed->update(2.1);
  EXPECT_EQ(feed->trouble(), engine::CameraTrouble::NotResponding);
  EXPECT_TRUE(log.contains("warning: webcam 'Cam' sent no frame for 2 s; reopening it"));
  ASSERT_TRUE(live(2.1));
  EXPECT_EQ(devices->opens(0), 2);
  ASSERT_TRUE(frameShows(2.2, 90));
  EXPECT_EQ(feed->trouble(), engine::CameraTrouble::None);
}

}  // namespace
}  // namespace hosts
