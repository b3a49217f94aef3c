#pragma once
#include <cstdint>

#include "engine/devices/painted_camera_feed.h"

namespace engine {

// The synthetic camera's picture: a scene a colour grade can be judged on
// (sky gradient, a face in skin tones, foliage greens, a row of colour
// checker patches, a grey ramp) with a sun sliding across the sky so frames
// differ. A frame depends on the frame time only.
//
// Like a phone sensor, the frame is the upright scene turned anticlockwise by
// the rotation angle, so turning it clockwise by that angle shows it upright:
// at 90 degrees the sky is at the left edge of the frame.
class SyntheticPicture final : public FramePainter {
 public:
  SyntheticPicture(int width, int height, int rotationAngle);

  void paintInto(double frameTime, Image& frame) override;
  bool animated() const override { return true; }

  // Seconds for the sun to cross the picture once.
  static constexpr double kSunCrossingSeconds = 4;

 private:
  struct Point {
    int x, y;
  };
  Point uprightFromFrame(Point frame) const;
  Point frameFromUpright(Point upright) const;
  void fillUprightRect(Image& frame, Point topLeft, Point size, const std::uint8_t* rgb) const;

  int width_, height_, rotation_;
  int uprightWidth_, uprightHeight_;
  Image still_;  // everything but the sun, drawn once
};

}  // namespace engine
