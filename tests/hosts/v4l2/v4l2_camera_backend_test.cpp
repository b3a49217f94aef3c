/*
 * Covers the webcam back-end where no usable webcam exists: the device list is empty, opening
 * fails with a readable message, and the factories either give a reason or fall back to the
 * synthetic camera. The scan is pointed at a temporary folder, so the results do not depend on the
 * webcams of the machine running it.
 */
#include "hosts/desktop/v4l2/v4l2_camera_backend.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <fstream>

#include "hosts/desktop/v4l2/v4l2_device.h"
#include "tests/hosts/temporary_folder.h"

namespace hosts {
namespace {

// Catches only runtime_error; an exception of another type escapes and fails the test.
std::string messageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "(no error)";
}

class V4l2BackendTest : public ::testing::Test {
 protected:
  // An ordinary file with a device node's name: the scan can find it, but it cannot answer as a
  // capture device.
  V4l2BackendTest() { std::ofstream(folder.path() + "/video0") << "not a device"; }

  testing::TemporaryFolder folder;
  engine::Log log{256, false};
  std::shared_ptr<engine::TextureMemory> memory = std::make_shared<engine::TextureMemory>();
};

TEST_F(V4l2BackendTest, AMachineWithoutWebcamsListsNone) {
  V4l2CameraBackend backend({}, memory, log, {folder.path()});
  EXPECT_TRUE(backend.devices().empty());
  EXPECT_EQ(messageOf([&] { backend.open("Cam", 640, 480); }), "no camera named 'Cam' (there are no cameras)");
  EXPECT_TRUE(log.recent().empty());

  // Whatever this machine has, listing its own devices must not fail.
  for (const auto& device : V4l2CameraBackend({}, memory, log).devices()) EXPECT_FALSE(device.name.empty());
}

TEST_F(V4l2BackendTest, OpeningANodeThatIsNoWebcamFailsClearly) {
  // Relies on the machine having no node numbered 99.
  EXPECT_EQ(messageOf([] { V4l2Device(libv4l2Calls(), "/dev/video99"); }),
            "/dev/video99: cannot open the webcam: No such file or directory");
  EXPECT_EQ(messageOf([&] { V4l2Device(libv4l2Calls(), folder.path() + "/video0"); }),
            folder.path() + "/video0: not a video capture device");
}

TEST_F(V4l2BackendTest, TheFactoryGivesNoBackendWithoutWebcamsOrWithWrongSettings) {
  std::string reason;
  EXPECT_FALSE(makeV4l2Backend({}, memory, log, reason, {folder.path()}));
  EXPECT_EQ(reason, "no webcam found in " + folder.path());

  WebcamSettings crooked;
  crooked.defaults.rotationAngle = 30;
  // The folder holds no webcam either, yet the reason names the rotation: wrong settings are
  // reported ahead of missing devices.
  EXPECT_FALSE(makeV4l2Backend(crooked, memory, log, reason, {folder.path()}));
  EXPECT_EQ(reason, "webcam rotation must be 0, 90, 180 or 270, not 30 (for all webcams)");
}

TEST_F(V4l2BackendTest, WithoutWebcamsTheHostGetsTheSyntheticCameraAndOneLogLine) {
  auto cameras = makeWebcamOrSyntheticBackend({}, {memory, {}}, log, {folder.path()});
  ASSERT_TRUE(cameras);
  EXPECT_FALSE(cameras->devices().empty());
  // The fallback must log exactly once, with the factory's reason as the start of the line.
  ASSERT_EQ(log.recent().size(), 1u);
  EXPECT_EQ(log.recent()[0], "no webcam found in " + folder.path() + ": using the synthetic camera");
}

}  // namespace
}  // namespace hosts
