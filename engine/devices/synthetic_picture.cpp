/*
 * Draws a fixed test scene once, then moves a sun across it at little cost. The constructor fills
 * still_ by mapping each frame pixel to its upright position and asking sceneColour for the colour
 * there. paintInto copies still_ or repairs a held frame, then stamps the sun on top. Scene and
 * sun are laid out in upright coordinates, and a pair of inverse mappings links these to the
 * turned frame.
 */
#include "engine/devices/synthetic_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

// The first row of the classic 24-patch colour checker, in sRGB.
constexpr std::array<Rgb, 12> kCheckerPatches = {{{115, 82, 68},
                                                  {194, 150, 130},
                                                  {98, 122, 157},
                                                  {87, 108, 67},
                                                  {133, 128, 177},
                                                  {103, 189, 170},
                                                  {214, 126, 44},
                                                  {80, 91, 166},
                                                  {193, 90, 99},
                                                  {94, 60, 108},
                                                  {157, 188, 64},
                                                  {224, 163, 46}}};
constexpr std::array<Rgb, 3> kFoliage = {{{38, 84, 34}, {68, 128, 48}, {118, 166, 70}}};
constexpr Rgb kSkyTop = {35, 85, 175}, kSkyHorizon = {175, 210, 240};
constexpr Rgb kLightSkin = {226, 176, 144}, kShadowSkin = {178, 120, 92}, kNeckSkin = {198, 142, 108};
constexpr Rgb kEye = {48, 34, 30}, kLips = {170, 72, 74}, kBackdrop = {24, 24, 24};
constexpr Rgb kSun = {255, 236, 160};

// `t` must lie between 0 and 1, or a channel could leave the range of a byte.
Rgb mix(Rgb a, Rgb b, float t) {
  Rgb out{};
  for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(std::lround(a[c] + (b[c] - a[c]) * t));
  return out;
}

bool insideEllipse(float dx, float dy, float rx, float ry) {
  return (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1;
}

// The still scene at upright pixel (x, y) of a width x height picture.
Rgb sceneColour(int x, int y, int width, int height) {
  // Sampling at the pixel's centre keeps u and v inside 0 to 1 at both edges, which the patch
  // index below relies on.
  float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
  // Measured on the shorter side, so the face has the same shape in portrait and landscape.
  float faceSize = static_cast<float>(std::min(width, height));
  float rx = 0.15f * faceSize, ry = 0.2f * faceSize;
  float dx = x + 0.5f - 0.5f * width, dy = y + 0.5f - 0.36f * height;

  // The first match wins, so the order is the layering: eyes and lips before the face, face before
  // neck, neck before the background.
  if (insideEllipse(dx, dy, rx, ry)) {
    // abs(dx) mirrors the picture about the face's middle, so one ellipse test draws both eyes.
    if (insideEllipse(std::abs(dx) - 0.4f * rx, dy + 0.15f * ry, 0.12f * rx, 0.08f * ry)) return kEye;
    if (std::abs(dx) < 0.35f * rx && dy > 0.45f * ry && dy < 0.56f * ry) return kLips;
    return dx > 0.45f * rx ? kShadowSkin : kLightSkin;
  }
  if (std::abs(dx) < 0.4f * rx && dy > 0 && v < 0.68f) return kNeckSkin;

  float horizon = 0.5f + 0.03f * std::sin(u * 25);
  if (v < horizon) return mix(kSkyTop, kSkyHorizon, v / horizon);
  if (v < 0.68f) {
    // The sine can push the value below zero near the left edge, and % keeps the sign: -2 % 3 is
    // -2, which the next line turns into index 1.
    int shade = static_cast<int>(std::floor(u * 10 + 2 * std::sin(v * 30))) % 3;
    return kFoliage[static_cast<std::size_t>(shade < 0 ? shade + 3 : shade)];
  }
  if (v >= 0.70f && v < 0.84f) {
    float slot = u * kCheckerPatches.size();
    float within = slot - std::floor(slot);
    // The outer 6% on each side of a patch falls through to the backdrop as a gap. For example u =
    // 0.55 gives slot 6.6, well inside patch 6.
    if (within > 0.06f && within < 0.94f) return kCheckerPatches[static_cast<std::size_t>(slot)];
  }
  if (v >= 0.86f) {
    // Runs from 0 in the first column to 255 in the last; a picture one pixel wide would otherwise
    // divide by zero.
    auto grey = static_cast<std::uint8_t>(width > 1 ? x * 255 / (width - 1) : 0);
    return {grey, grey, grey};
  }
  return kBackdrop;
}

}  // namespace

// At 90 and 270 degrees the sides trade places: a 1280x720 frame holds a 720x1280 upright scene.
SyntheticPicture::SyntheticPicture(int width, int height, int rotationAngle)
    : width_(width),
      height_(height),
      rotation_(rotationAngle),
      uprightWidth_(rotationAngle % 180 == 0 ? width : height),
      uprightHeight_(rotationAngle % 180 == 0 ? height : width),
      still_(width, height) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Point upright = uprightFromFrame({x, y});
      Rgb colour = sceneColour(upright.x, upright.y, uprightWidth_, uprightHeight_);
      std::uint8_t* pixel = still_.pixel(x, y);
      std::memcpy(pixel, colour.data(), 3);
      pixel[3] = 255;
    }
  }
}

// For a 1280x720 frame at 90 degrees, frame pixel (0, 0) maps to upright (719, 0), the top right
// corner. frameFromUpright must stay the exact inverse, or the sun would move on a different
// course from the scene.
SyntheticPicture::Point SyntheticPicture::uprightFromFrame(Point frame) const {
  switch (rotation_) {
    case 90: return {uprightWidth_ - 1 - frame.y, frame.x};
    case 180: return {width_ - 1 - frame.x, height_ - 1 - frame.y};
    case 270: return {frame.y, width_ - 1 - frame.x};
    default: return frame;
  }
}

SyntheticPicture::Point SyntheticPicture::frameFromUpright(Point upright) const {
  switch (rotation_) {
    case 90: return {upright.y, uprightWidth_ - 1 - upright.x};
    case 180: return {width_ - 1 - upright.x, height_ - 1 - upright.y};
    case 270: return {width_ - 1 - upright.y, upright.x};
    default: return upright;
  }
}

SyntheticPicture::FrameRect SyntheticPicture::frameRectOfUpright(Point topLeft, Point size) const {
  // Turns by quarter turns keep rectangles rectangles: map two corners.
  Point a = frameFromUpright(topLeft);
  Point b = frameFromUpright({topLeft.x + size.x - 1, topLeft.y + size.y - 1});
  // The turn may swap which corner is smaller, hence min and max. Clipping a rectangle wholly
  // outside leaves its first corner past its last, which callers treat as empty.
  return {std::max(std::min(a.x, b.x), 0), std::max(std::min(a.y, b.y), 0), std::min(std::max(a.x, b.x), width_ - 1),
          std::min(std::max(a.y, b.y), height_ - 1)};
}

SyntheticPicture::FrameRect SyntheticPicture::sunAt(double frameTime) const {
  int side = std::max(2, static_cast<int>(0.09f * std::min(uprightWidth_, uprightHeight_)));
  double crossing = frameTime / kSunCrossingSeconds;
  // Subtracting the floor wraps the time into 0 to 1, for negative times too.
  double travelled = crossing - std::floor(crossing);
  // The path is one sun longer than the picture, so the sun slides fully in and out. With 1280x720
  // upright the side is 64: at 1 s, 0.25 * 1344 - 64 puts its left edge at 272.
  int left = static_cast<int>(std::floor(travelled * (uprightWidth_ + side))) - side;
  int top = static_cast<int>(0.12f * uprightHeight_) - side / 2;
  return frameRectOfUpright({left, top}, {side, side});
}

void SyntheticPicture::paintInto(double frameTime, Image& frame, std::optional<double> heldTime) {
  // `heldTime` must be the time this picture was painted for, since the old sun's place is
  // computed from it and not searched for.
  if (heldTime && frame.width == width_ && frame.height == height_) {
    // Only the old sun differs from the still scene: put the scene back there.
    const FrameRect old = sunAt(*heldTime);
    // Rows alone do not reveal an empty rectangle: a sun just left of an unturned picture has x0 =
    // 0 and x1 = -1 but valid rows, so the columns are tested too.
    for (int y = old.y0; y <= old.y1 && old.x0 <= old.x1; ++y)
      std::memcpy(frame.pixel(old.x0, y), still_.pixel(old.x0, y), std::size_t(old.x1 - old.x0 + 1) * 4);
  } else {
    frame = still_;  // reuses the recycled buffer when the sizes match
  }
  const FrameRect sun = sunAt(frameTime);
  // Copies three bytes a pixel, leaving the alpha of 255 from the still scene.
  for (int y = sun.y0; y <= sun.y1; ++y)
    for (int x = sun.x0; x <= sun.x1; ++x) std::memcpy(frame.pixel(x, y), kSun.data(), 3);
}

}  // namespace engine
