/*
 * Converts between window, drawable and screen coordinates. The constructor fits the screen into
 * the drawable once, so a resize needs a new object. Window points and touch fractions are first
 * scaled to drawable pixels, then mapped through that viewport to the screen.
 */
#include "hosts/desktop/window_geometry.h"

#include <algorithm>
#include <cmath>

namespace hosts {
namespace {

bool isEmpty(PixelSize size) { return size.width <= 0 || size.height <= 0; }

PixelRect fitCentred(PixelSize content, PixelSize area) {
  // Without this check an empty size would divide by zero below.
  if (isEmpty(content) || isEmpty(area)) return {0, 0, content.width, content.height};
  // The smaller ratio makes both sides fit: 400x800 in 1000x800 gives min(2.5, 1) = 1, so 400x800
  // at x = 300.
  double scale = std::min(double(area.width) / content.width, double(area.height) / content.height);
  // Rounding could take a very thin side to 0, so at least one pixel is kept.
  int width = std::max(1, int(std::lround(content.width * scale)));
  int height = std::max(1, int(std::lround(content.height * scale)));
  return {(area.width - width) / 2, (area.height - height) / 2, width, height};
}

}  // namespace

WindowGeometry::WindowGeometry(PixelSize window, PixelSize drawable, PixelSize screen)
    : window_(window), drawable_(drawable), screen_(screen), viewport_(fitCentred(screen, drawable)) {}

engine::Vec2 WindowGeometry::screenPointFromWindow(float x, float y) const {
  // A minimised window reports no size; its points are taken as pixels.
  if (isEmpty(window_) || isEmpty(drawable_)) return screenPointFromDrawable(x, y);
  return screenPointFromDrawable(x * drawable_.width / window_.width, y * drawable_.height / window_.height);
}

engine::Vec2 WindowGeometry::screenPointFromNormalised(float x, float y) const {
  return screenPointFromDrawable(x * drawable_.width, y * drawable_.height);
}

engine::Vec2 WindowGeometry::screenPointFromDrawable(float x, float y) const {
  float scaleX = viewport_.width > 0 ? float(screen_.width) / viewport_.width : 1;
  float scaleY = viewport_.height > 0 ? float(screen_.height) / viewport_.height : 1;
  // The subtraction flips y, so the viewport's top edge becomes the screen's full height. Points
  // on the bars are not clamped and land outside the screen.
  return {(x - viewport_.x) * scaleX, screen_.height - (y - viewport_.y) * scaleY};
}

PixelSize fitWithin(PixelSize wanted, PixelSize usable) {
  // A size that already fits is never enlarged. 540x960 in 1280x720 scales by 0.75 to 405x720.
  if (isEmpty(usable) || (wanted.width <= usable.width && wanted.height <= usable.height)) return wanted;
  PixelRect fitted = fitCentred(wanted, usable);
  return {fitted.width, fitted.height};
}

}  // namespace hosts
