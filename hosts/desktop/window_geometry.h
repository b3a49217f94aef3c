#pragma once
#include "engine/core/math.h"

namespace hosts {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// A rectangle in drawable pixels, from the top left as SDL draws.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

// How the app's screen sits in the window. The screen keeps the size the
// window's drawable had at launch; after a resize it is shown as large as
// fits, centred between bars. Window positions (in window points, which
// differ from pixels on HiDPI displays) become screen pixels with the origin
// at the bottom left, as the engine counts them.
class WindowGeometry {
 public:
  WindowGeometry(PixelSize window, PixelSize drawable, PixelSize screen);

  PixelRect viewport() const { return viewport_; }
  // A point in window points from the top left; pass a pixel's centre.
  engine::Vec2 screenPointFromWindow(float x, float y) const;
  // A point in fractions of the window, as touch events give them.
  engine::Vec2 screenPointFromNormalised(float x, float y) const;

 private:
  engine::Vec2 screenPointFromDrawable(float x, float y) const;

  PixelSize window_, drawable_, screen_;
  PixelRect viewport_;
};

// The window size to ask for: `wanted`, shrunk with its shape kept when the
// display's usable area is smaller (a 960-point-tall phone on a laptop).
PixelSize fitWithin(PixelSize wanted, PixelSize usable);

}  // namespace hosts
