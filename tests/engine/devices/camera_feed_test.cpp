/*
 * Takes cameras from option text to pixels: makeCameraBackend() turns a text into a backend, the
 * backend opens a feed, and the feed paints its texture when the test calls update(). Time is the
 * number passed to update(), so nothing here waits on a clock. A feed shows a small placeholder
 * until play(), an update() and any start-up delay have passed. Results are judged by texture
 * version, size or pixels.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/devices/camera_backends.h"
#include "engine/devices/synthetic_camera.h"

namespace engine {
namespace {

using Rgb = std::array<int, 3>;

Rgb colourAt(const CameraFeed& feed, int x, int y) {
  const std::uint8_t* pixel = feed.texture()->image().pixel(x, y);
  return {pixel[0], pixel[1], pixel[2]};
}

// Blue has to beat red by more than 40, so no grey can pass: {100, 100, 100} fails as 100 > 140 is
// false.
bool isSky(Rgb c) { return c[2] > c[0] + 40 && c[2] > c[1]; }
bool isGrey(Rgb c) { return c[0] == c[1] && c[1] == c[2]; }

// Supplies texture memory when the caller gave none; needs is a copy, so the caller's value stays
// as it was. A refusal is reported with EXPECT because gtest's fatal ASSERT needs a void function.
std::unique_ptr<CameraBackend> backendFor(const std::string& text, CameraBackendNeeds needs = {}) {
  if (!needs.textureMemory) needs.textureMemory = std::make_shared<TextureMemory>();
  std::string error;
  auto backend = makeCameraBackend(text, needs, error);
  EXPECT_TRUE(backend) << text << ": " << error;
  return backend;
}

std::unique_ptr<CameraFeed> playingFeed(const std::string& text, const std::string& device) {
  // The backend is a temporary that dies at the end of this statement, so a feed has to go on
  // working without the backend that opened it.
  auto feed = backendFor(text)->open(device, 640, 480);
  feed->play();
  return feed;
}

TEST(SyntheticCamera, ListsItsDevicesAndRefusesUnknownNames) {
  auto backend = backendFor("synthetic:back,front");
  auto devices = backend->devices();
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[0].name, "Synthetic Back");
  EXPECT_FALSE(devices[0].frontFacing);
  EXPECT_EQ(devices[1].name, "Synthetic Front");
  EXPECT_TRUE(devices[1].frontFacing);
  try {
    backend->open("Webcam", 1280, 720);
    FAIL() << "opened a device that does not exist";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "no camera named 'Webcam' (cameras: 'Synthetic Back', 'Synthetic Front')");
  }
}

TEST(SyntheticCamera, ReportsPlaceholderSizeUntilTheFirstFrameAfterTheDelay) {
  auto feed = backendFor("synthetic:front@640x480r270;delay=0.5")->open("Synthetic Front", 1920, 1080);
  EXPECT_FALSE(feed->isPlaying());
  EXPECT_EQ(feed->rotationAngle(), 270);
  EXPECT_EQ(feed->deviceName(), "Synthetic Front");
  feed->update(1.0);  // not playing yet: no frames
  EXPECT_EQ(feed->height(), CameraFeed::kPlaceholderSize);

  feed->play();
  EXPECT_TRUE(feed->isPlaying());
  // The delay runs from the first update() after play(), here 2.0, which puts the first frame at
  // 2.5. Had the earlier update(1.0) started it, a frame would be due at 1.5 and this loop would
  // fail at once.
  for (double time : {2.0, 2.25, 2.49}) {
    feed->update(time);
    EXPECT_EQ(feed->width(), 16) << time;
    EXPECT_EQ(feed->height(), 16) << time;
  }
  feed->update(2.5);
  // Its one size, whatever was asked for.
  EXPECT_EQ(feed->width(), 640);
  EXPECT_EQ(feed->height(), 480);
}

TEST(SyntheticCamera, StopsAndResumesFrames) {
  auto feed = playingFeed("synthetic:back;delay=0.2", "Synthetic Back");
  // Starts the delay at 0; without this call the update at 0.2 would be the starting point and
  // still show the placeholder.
  feed->update(0);
  feed->update(0.2);
  ASSERT_EQ(feed->height(), 720);
  TexturePtr texture = feed->texture();

  feed->stop();
  EXPECT_FALSE(feed->isPlaying());
  std::uint64_t stoppedAt = texture->version();
  feed->update(1);
  EXPECT_EQ(texture->version(), stoppedAt);
  EXPECT_EQ(feed->height(), 720) << "the last frame stays";

  feed->play();
  feed->update(2);
  EXPECT_EQ(texture->version(), stoppedAt) << "a restarted camera takes its start-up delay again";
  feed->update(2.2);
  EXPECT_GT(texture->version(), stoppedAt);
  EXPECT_EQ(feed->texture(), texture) << "one texture for the feed's life";
}

TEST(SyntheticCamera, MakesAtMostThirtyFramesASecond) {
  auto feed = playingFeed("synthetic:back@64x48", "Synthetic Back");
  feed->update(1.0);
  std::uint64_t first = feed->texture()->version();
  // Half a frame interval later, so no new frame is due; the full 1/30 s below brings exactly one,
  // a version step of 1.
  feed->update(1.0 + 1.0 / 60);
  EXPECT_EQ(feed->texture()->version(), first);
  feed->update(1.0 + 1.0 / 30);
  EXPECT_EQ(feed->texture()->version(), first + 1);
}

TEST(SyntheticCamera, FramesMoveOverTimeAndDependOnlyOnIt) {
  auto one = playingFeed("synthetic", "Synthetic Back");
  auto other = playingFeed("synthetic", "Synthetic Back");
  one->update(3.0);
  // Held by value: the next update() changes the texture's image, and a reference would then
  // compare the new frame with itself.
  Image early = one->texture()->image();
  one->update(3.5);
  // This feed never saw 3.0, so equal pixels show that earlier updates leave no trace in a frame.
  other->update(3.5);
  EXPECT_NE(one->texture()->image().rgba, early.rgba);
  EXPECT_EQ(one->texture()->image().rgba, other->texture()->image().rgba);
}

TEST(SyntheticCamera, FramesPaintedOverRecycledOnesMatchFreshOnes) {
  // Every frame of two seconds, so each is painted over the one two frames
  // before it, and the sun leaves at one side and comes back at the other.
  for (const char* device : {"back@320x240r0", "back@300x200r90", "back@320x240r180", "back@240x320r270"}) {
    auto live = playingFeed(std::string("synthetic:") + device, "Synthetic Back");
    for (int frame = 0; frame <= 60; ++frame) live->update(3.7 + frame / 30.0);
    auto fresh = playingFeed(std::string("synthetic:") + device, "Synthetic Back");
    // The same expression as the loop's last step, so both feeds end on the identical double and
    // rounding cannot cause a pixel difference.
    fresh->update(3.7 + 60 / 30.0);
    EXPECT_EQ(live->texture()->image().rgba, fresh->texture()->image().rgba) << device;
  }
}

// A device with one spot that must be sky and one that must be grey. At r90 the scene's top lands
// on the left edge, so the sky spot moves from {50, 1} to {1, 50}.
struct OrientationCase {
  std::string device;
  std::array<int, 2> skyAt, greyAt;  // fractions of the frame, in hundredths
};

// The frame is the upright scene turned anticlockwise by the rotation angle:
// the sky (top of the scene) and the grey ramp (bottom) show where "up" went.
TEST(SyntheticCamera, TurnsThePictureAgainstItsRotationAngle) {
  const OrientationCase cases[] = {
      {"back@320x240r0", {50, 1}, {50, 99}},
      {"back@320x240r90", {1, 50}, {99, 50}},
      {"back@320x240r180", {50, 99}, {50, 1}},
      {"back@320x240r270", {99, 50}, {1, 50}},
  };
  for (const auto& c : cases) {
    auto feed = playingFeed("synthetic:" + c.device, "Synthetic Back");
    feed->update(0);
    auto at = [&](std::array<int, 2> point) {
      // Multiplies before the integer division, and uses size - 1 to stay inside the frame: 99 on
      // a 240 high frame gives 99 * 239 / 100 = 236.
      return colourAt(*feed, point[0] * (feed->width() - 1) / 100, point[1] * (feed->height() - 1) / 100);
    };
    EXPECT_TRUE(isSky(at(c.skyAt))) << c.device;
    EXPECT_TRUE(isGrey(at(c.greyAt))) << c.device;
    EXPECT_FALSE(isSky(at(c.greyAt))) << c.device;
  }
}

TEST(SyntheticCamera, NewFramesAreCountedInTextureMemory) {
  auto memory = std::make_shared<TextureMemory>();
  {
    auto feed = backendFor("synthetic:back@100x50", {memory, {}})->open("Synthetic Back", 0, 0);
    EXPECT_EQ(memory->bytes(), 16 * 16 * 4);
    feed->play();
    feed->update(0);
    // The frame takes the placeholder's place in the count: 20000 bytes, not 21024.
    EXPECT_EQ(memory->bytes(), 100 * 50 * 4);
  }
  EXPECT_EQ(memory->bytes(), 0);
}

TEST(StillImageCamera, ShowsThePictureAsOneFrontCamera) {
  Image picture(3, 2);
  picture.pixel(2, 1)[0] = 200;
  std::string askedFor;
  CameraBackendNeeds needs{std::make_shared<TextureMemory>(), [&](const std::string& path) {
                             askedFor = path;
                             return std::optional<Image>(picture);
                           }};
  auto backend = backendFor("image:/photos/face.png", needs);
  // Checked before any open(): the file is read while the backend is made, and the path is all
  // that follows "image:".
  EXPECT_EQ(askedFor, "/photos/face.png");
  ASSERT_EQ(backend->devices().size(), 1u);
  EXPECT_EQ(backend->devices()[0].name, "face.png");
  EXPECT_TRUE(backend->devices()[0].frontFacing);

  auto feed = backend->open("face.png", 1280, 720);
  EXPECT_EQ(feed->height(), CameraFeed::kPlaceholderSize);
  feed->play();
  feed->update(0);
  EXPECT_EQ(feed->width(), 3);
  EXPECT_EQ(feed->height(), 2);
  EXPECT_EQ(feed->rotationAngle(), 0);
  EXPECT_EQ(feed->texture()->image().rgba, picture.rgba);
  std::uint64_t shown = feed->texture()->version();
  feed->update(5);
  EXPECT_EQ(feed->texture()->version(), shown) << "a still picture is not copied again";
  EXPECT_THROW(backend->open("other.png", 0, 0), std::runtime_error);
}

TEST(CameraBackends, NoneHasNoCameras) {
  auto backend = backendFor("none");
  EXPECT_TRUE(backend->devices().empty());
  try {
    backend->open("Synthetic Front", 640, 480);
    FAIL() << "opened a camera with none configured";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "no camera named 'Synthetic Front' (there are no cameras)");
  }
}

TEST(CameraBackends, RefusesWhatItCannotUseSayingWhy) {
  auto unreadable = [](const std::string&) { return std::optional<Image>(); };
  // A file that reads but holds no pixels; it has to be refused with the same message as an
  // unreadable one.
  auto emptyPicture = [](const std::string&) { return std::optional<Image>(Image()); };
  const std::pair<std::string, std::string> cases[] = {
      {"v4l2", "unknown camera 'v4l2' (expected synthetic, image:PATH or none)"},
      {"", "unknown camera ''"},
      {"synthetics", "unknown camera 'synthetics'"},
      {"synthetic:side", "camera 'side' must start with back or front"},
      {"image:", "camera 'image:' needs a picture file after the ':'"},
      {"image:missing.png", "cannot read the camera picture 'missing.png'"},
  };
  for (const auto& [text, reason] : cases) {
    std::string error;
    EXPECT_FALSE(makeCameraBackend(text, {std::make_shared<TextureMemory>(), unreadable}, error)) << text;
    EXPECT_NE(error.find(reason), std::string::npos) << text << " gave: " << error;
  }
  std::string error;
  EXPECT_FALSE(makeCameraBackend("image:blank.png", {std::make_shared<TextureMemory>(), emptyPicture}, error));
  EXPECT_EQ(error, "cannot read the camera picture 'blank.png'");
  // The last argument puts an extra name in front of the expected list, which otherwise starts at
  // synthetic. error still holds the message from the call before, so the exact match also shows
  // that a new message replaces the old one.
  EXPECT_FALSE(makeCameraBackend("webcam", {std::make_shared<TextureMemory>(), unreadable}, error, "v4l2"));
  EXPECT_EQ(error, "unknown camera 'webcam' (expected v4l2, synthetic, image:PATH or none)");
}

}  // namespace
}  // namespace engine
