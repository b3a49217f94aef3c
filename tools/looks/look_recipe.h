#pragma once
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "tools/looks/tone_curve.h"

namespace tools {

// The operations a look is made of. Colours are display RGB in [0, 1] (the
// camera's sRGB values); exposure and white balance work on linear light, the
// rest on the display values as a colourist's panel does. Hues are in degrees.

struct Exposure {
  float stops = 0;
};
// An S-shaped contrast around `pivot` that keeps black and white where they
// are; `amount` is the slope at the pivot (1 changes nothing).
struct Contrast {
  float amount = 1;
  float pivot = 0.5f;
};
// Above 1 brightens the mid-tones.
struct Gamma {
  float value = 1;
};
// Temperature above 0 warms (more red, less blue), tint above 0 goes magenta;
// both -1 to 1 and keep brightness.
struct WhiteBalance {
  float temperature = 0;
  float tint = 0;
};
enum class CurveChannel { Master, Red, Green, Blue };
struct Curve {
  CurveChannel channel = CurveChannel::Master;
  ToneCurve curve;
};
// 0 is grey, 1 unchanged, above 1 more colourful.
struct Saturation {
  float factor = 1;
};
// Saturation that lifts dull colours more than vivid ones and spares skin.
struct Vibrance {
  float amount = 0;
};
// A colour laid into the shadows and another into the highlights; `balance`
// above 0 moves the split point up (more of the picture counts as shadow).
struct SplitTone {
  float shadowHue = 0, shadowAmount = 0;
  float highlightHue = 0, highlightAmount = 0;
  float balance = 0;
};
// Lifts black to `amount` (a washed-out print).
struct Fade {
  float amount = 0;
};
// Grey from weighted channels, optionally toned with a colour in the mid-tones.
struct Monochrome {
  engine::Vec3 weights{0.2126f, 0.7152f, 0.0722f};
  float tintHue = 0, tintAmount = 0;
};
// Turns every colour round the grey axis.
struct HueShift {
  float degrees = 0;
};
// Each output channel as a weighted sum of the input channels.
struct ChannelMix {
  std::array<engine::Vec3, 3> rows{engine::Vec3{1, 0, 0}, engine::Vec3{0, 1, 0}, engine::Vec3{0, 0, 1}};
};

using LookOperation = std::variant<Exposure, Contrast, Gamma, WhiteBalance, Curve, Saturation, Vibrance, SplitTone,
                                   Fade, Monochrome, HueShift, ChannelMix>;

struct LookRecipe {
  int number = 0;
  std::string name;
  std::vector<LookOperation> operations;  // applied in this order
};

}  // namespace tools
