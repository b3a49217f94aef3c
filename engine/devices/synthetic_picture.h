#pragma once
#include <cstdint>
#include <optional>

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

  // Over the frame of `heldTime`, only the sun's old and new squares are redrawn.
  void paintInto(double frameTime, Image& frame, std::optional<double> heldTime) override;
  bool animated() const override { return true; }

  // Seconds for the sun to cross the picture once.
  static constexpr double kSunCrossingSeconds = 4;

 private:
  struct Point {
    int x, y;
  };
  struct FrameRect {  // inclusive corners in frame pixels, clipped; empty when x0 > x1 or y0 > y1
    int x0, y0, x1, y1;
  };
  Point uprightFromFrame(Point frame) const;
  Point frameFromUpright(Point upright) const;
  FrameRect frameRectOfUpright(Point topLeft, Point size) const;
  FrameRect sunAt(double frameTime) const;

  int width_, height_, rotation_;
  int uprightWidth_, uprightHeight_;
  Image still_;  // everything but the sun, drawn once
};

}  // namespace engine
