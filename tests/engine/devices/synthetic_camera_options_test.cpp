/*
 * Runs parseSyntheticCameraOptions() over two tables: texts it must accept, whose devices are
 * printed one per line and compared whole, and texts it must refuse with a reason. The accepted
 * form is "synthetic", optionally ':' and a comma-separated list of devices, then optionally
 * ";delay=SECONDS". A device is back or front, with an optional size and an optional rotation.
 */
#include "engine/devices/synthetic_camera_options.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// One line per device: name, facing, size and rotation.
std::string summary(const SyntheticCameraOptions& options) {
  std::string text;
  for (const auto& device : options.devices)
    text += device.name + (device.frontFacing ? " front " : " back ") + std::to_string(device.width) + "x" +
            std::to_string(device.height) + " r" + std::to_string(device.rotationAngle) + "\n";
  return text;
}

struct GoodCase {
  std::string text;
  std::string devices;
  double delay;
};

TEST(SyntheticCameraOptions, ReadsDevicesSizesRotationsAndDelay) {
  // Names are numbered per facing from the second on, so front,front gives "Synthetic Front" and
  // "Synthetic Front 2". Parts left out keep their defaults: backr180 has a rotation but still
  // 1280x720, and no list means one back and one front camera.
  const GoodCase cases[] = {
      {"synthetic", "Synthetic Back back 1280x720 r0\nSynthetic Front front 1280x720 r0\n", 0},
      {"synthetic:back,front,front",
       "Synthetic Back back 1280x720 r0\nSynthetic Front front 1280x720 r0\nSynthetic Front 2 front 1280x720 r0\n", 0},
      {"synthetic:back@1920x1080r90,front@640x480r270",
       "Synthetic Back back 1920x1080 r90\nSynthetic Front front 640x480 r270\n", 0},
      {"synthetic:front;delay=0.5", "Synthetic Front front 1280x720 r0\n", 0.5},
      {"synthetic;delay=2", "Synthetic Back back 1280x720 r0\nSynthetic Front front 1280x720 r0\n", 2},
      {"synthetic:backr180,front@1x4096", "Synthetic Back back 1280x720 r180\nSynthetic Front front 1x4096 r0\n", 0},
      {"synthetic:front,back,back;delay=60",
       "Synthetic Front front 1280x720 r0\nSynthetic Back back 1280x720 r0\nSynthetic Back 2 back 1280x720 r0\n", 60},
  };
  for (const auto& c : cases) {
    std::string error;
    auto options = parseSyntheticCameraOptions(c.text, error);
    ASSERT_TRUE(options) << c.text << ": " << error;
    EXPECT_EQ(summary(*options), c.devices) << c.text;
    // Exact comparison works as 0, 0.5, 2 and 60 have exact double values.
    EXPECT_EQ(options->startDelay, c.delay) << c.text;
  }
}

struct BadCase {
  std::string text;
  std::string error;
};

TEST(SyntheticCameraOptions, RefusesMalformedTextSayingWhy) {
  // The rows also pin which check speaks. -5x720 fails on its shape, while 99999999999, too big
  // for a 32-bit int, still has to be reported as out of range. nan compares false with
  // everything, so a test for "below 0 or above 60" alone would let it through.
  const BadCase cases[] = {
      {"synthetic:", "the camera list after ':' is empty"},
      {"synthetic-back", "expected ':' or ';' after synthetic"},
      {"synthetic:side", "camera 'side' must start with back or front"},
      {"synthetic:back,,front", "empty camera in the list"},
      {"synthetic:back,", "empty camera in the list"},
      {"synthetic:back@1280", "camera 'back@1280': expected WIDTHxHEIGHT after '@'"},
      {"synthetic:back@x720", "expected WIDTHxHEIGHT after '@'"},
      {"synthetic:back@-5x720", "expected WIDTHxHEIGHT after '@'"},
      {"synthetic:back@0x720", "size must be 1 to 4096 pixels a side"},
      {"synthetic:back@5000x720", "size must be 1 to 4096 pixels a side"},
      {"synthetic:back@99999999999x720", "size must be 1 to 4096 pixels a side"},
      {"synthetic:back@1280x720r45", "rotation must be r0, r90, r180 or r270"},
      {"synthetic:back@1280x720r360", "rotation must be r0, r90, r180 or r270"},
      {"synthetic:backr", "rotation must be r0, r90, r180 or r270"},
      {"synthetic:back@1280x720r90x", "unexpected 'x'"},
      {"synthetic:frontal", "unexpected 'al'"},
      {"synthetic;delay=-1", "delay '-1' must be a number of seconds from 0 to 60"},
      {"synthetic;delay=61", "from 0 to 60"},
      {"synthetic;delay=abc", "delay 'abc'"},
      {"synthetic;delay=", "delay ''"},
      {"synthetic;delay=nan", "delay 'nan'"},
      {"synthetic;delay=1s", "delay '1s'"},
      {"synthetic;speed=2", "unknown synthetic camera option 'speed=2' (known: delay=SECONDS)"},
      {"synthetic;", "unknown synthetic camera option ''"},
      {"image:face.png", "is not a synthetic camera"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parseSyntheticCameraOptions(c.text, error)) << c.text;
    // The reason may be any part of the message, so rows can leave out the rest.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
}

}  // namespace
}  // namespace engine
