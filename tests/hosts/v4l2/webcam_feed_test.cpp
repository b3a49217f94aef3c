/*
 * Drives a webcam feed through opening, showing frames, stopping, failing and retrying, without a
 * device. The feed calls an opener on a worker thread; here that opener counts its calls and
 * returns a fake stream whose mailbox the test fills directly. Time is passed to update() as a
 * number, so retry pauses need no real waiting, but the open itself is asynchronous and must be
 * settled before the stream is used.
 */
#include "hosts/desktop/v4l2/webcam_feed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace hosts {
namespace {

// Stands in for a capture thread: the test posts frames and failures itself.
struct FakeCapture {
  // Atomic because the worker thread raises it while a test may be polling it.
  std::atomic<int> opens = 0;
  int running = 0;
  bool refuse = false;
  FrameMailbox* mailbox = nullptr;
};

class FakeStream final : public FrameStream {
 public:
  explicit FakeStream(FakeCapture& capture) : capture_(capture) {
    ++capture_.running;
    // Publishes the mailbox to the test. The pointer is valid only while the stream lives, so it
    // must not be used after a stop or a failure.
    capture_.mailbox = &mailbox_;
  }
  ~FakeStream() override {
    --capture_.running;
    capture_.mailbox = nullptr;
  }
  FrameMailbox& mailbox() override { return mailbox_; }

 private:
  FakeCapture& capture_;
  FrameMailbox mailbox_;
};

class WebcamFeedTest : public ::testing::Test {
 protected:
  FakeCapture capture;
  engine::Log log{256, false};
  std::shared_ptr<engine::TextureMemory> memory = std::make_shared<engine::TextureMemory>();
  // Declared last so that it is destroyed first: its opener and any stream it holds refer to the
  // members above.
  WebcamFeed feed{"Cam", 90,
                  [this]() -> std::unique_ptr<FrameStream> {
                    ++capture.opens;
                    // Throws before a stream exists, so a refused open raises the open count but
                    // not the running count.
                    if (capture.refuse) throw std::runtime_error("/dev/video0: cannot open the webcam: Busy");
                    return std::make_unique<FakeStream>(capture);
                  },
                  memory, log};

  std::size_t logLines() const { return log.recent().size(); }

  // Updates at app time `now` until the open on the worker thread is over.
  void settle(double now) {
    // Each turn updates first and then asks whether the open is over, with up to 5000 waits of a
    // millisecond. The assertion below leaves only this helper, not the calling test.
    for (int i = 0; i < 5000 && (feed.update(now), feed.opening()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(feed.opening());
  }
};

TEST_F(WebcamFeedTest, ShowsAPlaceholderUntilTheFirstFrame) {
  EXPECT_FALSE(feed.isPlaying());
  EXPECT_EQ(feed.width(), engine::CameraFeed::kPlaceholderSize);
  EXPECT_EQ(feed.height(), engine::CameraFeed::kPlaceholderSize);
  EXPECT_EQ(feed.deviceName(), "Cam");
  EXPECT_EQ(feed.rotationAngle(), 90);
  EXPECT_EQ(feed.texture()->name(), "camera:Cam");

  feed.play();
  EXPECT_TRUE(feed.isPlaying()) << "while it opens, too";
  settle(0);
  EXPECT_TRUE(feed.isPlaying());
  EXPECT_EQ(feed.width(), engine::CameraFeed::kPlaceholderSize);
  EXPECT_EQ(feed.trouble(), engine::CameraTrouble::None);
}

TEST_F(WebcamFeedTest, UpdateShowsTheNewestFrameInTheSameTexture) {
  engine::TexturePtr texture = feed.texture();
  feed.play();
  settle(0);
  capture.mailbox->post(engine::Image(320, 240));
  capture.mailbox->post(engine::Image(640, 480));
  // One update takes only the newer frame, so the texture memory is 640 * 480 * 4 bytes with
  // nothing left from the 320x240 one.
  feed.update(0);
  EXPECT_EQ(feed.texture(), texture);
  EXPECT_EQ(feed.width(), 640);
  EXPECT_EQ(feed.height(), 480);
  EXPECT_EQ(memory->bytes(), 640 * 480 * 4);

  std::uint64_t version = texture->version();
  feed.update(0.1);
  EXPECT_EQ(texture->version(), version) << "no new frame, no new pixels";
}

TEST_F(WebcamFeedTest, StopReleasesTheCaptureAndKeepsTheLastFrame) {
  feed.play();
  feed.play();
  settle(0);
  EXPECT_EQ(capture.opens, 1) << "play() on a playing feed changes nothing";
  capture.mailbox->post(engine::Image(64, 48));
  feed.update(0);
  feed.stop();
  EXPECT_FALSE(feed.isPlaying());
  EXPECT_EQ(capture.running, 0);
  EXPECT_EQ(feed.width(), 64);

  feed.play();
  settle(0);
  EXPECT_EQ(capture.opens, 2) << "play() again reopens the device";
  EXPECT_EQ(capture.running, 1);
}

TEST_F(WebcamFeedTest, StoppedWhileOpeningItReleasesTheCaptureOnceOpen) {
  feed.play();
  feed.stop();
  // Waits until the opener has really been called; otherwise a running count of 0 could just mean
  // that nothing was opened yet.
  for (int i = 0; i < 5000 && capture.opens == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  settle(0);
  EXPECT_FALSE(feed.isPlaying());
  EXPECT_EQ(capture.running, 0);
}

TEST_F(WebcamFeedTest, AFailedCaptureIsReopenedAfterAPauseWithOneLogLine) {
  feed.play();
  settle(0);
  capture.mailbox->post(engine::Image(64, 48));
  // The frame and the failure are both waiting when update() runs, and the frame must still be
  // shown.
  capture.mailbox->fail("No such device");
  std::size_t before = logLines();
  feed.update(0);
  EXPECT_TRUE(feed.isPlaying());
  EXPECT_EQ(capture.running, 0);
  EXPECT_EQ(feed.width(), 64) << "the last frame stays";
  EXPECT_EQ(feed.trouble(), engine::CameraTrouble::Disconnected);
  // The failure was seen at time 0: half a second later is too early to reopen, one second is
  // enough.
  feed.update(0.5);
  EXPECT_EQ(capture.opens, 1) << "not before the retry interval";
  ASSERT_EQ(logLines(), before + 1);
  EXPECT_EQ(log.recent(1)[0], "warning: webcam 'Cam' stopped: No such device");

  feed.update(1.0);
  settle(1.0);
  EXPECT_EQ(capture.opens, 2);
  EXPECT_EQ(capture.running, 1);
  EXPECT_EQ(feed.trouble(), engine::CameraTrouble::None);
}

TEST_F(WebcamFeedTest, AWebcamThatWillNotStartIsTriedAgainAndSaysSo) {
  capture.refuse = true;
  feed.play();
  settle(0);
  EXPECT_TRUE(feed.isPlaying());
  EXPECT_EQ(feed.trouble(), engine::CameraTrouble::NotStarting);
  ASSERT_EQ(logLines(), 1u);
  EXPECT_EQ(log.recent(1)[0], "warning: webcam 'Cam' does not start: /dev/video0: cannot open the webcam: Busy");

  // The second attempt is refused with the same message, so the open count grows but the log does
  // not.
  feed.update(1.0);
  settle(1.0);
  EXPECT_EQ(capture.opens, 2);
  EXPECT_EQ(logLines(), 1u) << "the same reason is not logged again";
}

}  // namespace
}  // namespace hosts
