/*
 * Turns baked looks into numbers and then into complaints. readBakedLooks loads the strips,
 * measureLooks grades shared test pictures through each look and fills a LookTable, and
 * limitBreaches compares that table with the limits and words the failures. The test pictures are
 * shrunken photographs for telling looks apart, three synthetic ramps for clipping, and skin
 * patches for hue and saturation. Looks are identified by their index throughout, so the input
 * list, the table rows and the difference matrix must keep one order.
 */
#include "tools/measure/look_measures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>

#include "engine/assets/image_ops.h"
#include "engine/grading/packed_lut.h"
#include "tools/looks/look_baker.h"
#include "tools/looks/look_slots.h"
#include "tools/sheet/look_preview.h"

namespace tools {
namespace {

using engine::Vec3;

// Differences are averaged over the photographs at this size: plenty of
// pixels for a stable mean, few enough for 1770 pairs.
constexpr int kDifferenceSide = 128;
// One step per byte value, so the grey ramp holds each level from 0 to 255 exactly once.
constexpr int kRampSteps = 256;

// Stops must rise in `at` from 0 to 1, because rampColour takes the first stop at or beyond the
// position it is given.
struct RampStop {
  float at;
  Vec3 colour;
};

// Colours along each ramp, as a camera sees them: grey from black to white,
// skin from a deep brown to a pale highlight, sky from the zenith's deep
// blue to the pale horizon.
std::vector<RampStop> rampStops(Ramp ramp) {
  // A new Ramp value needs its own case here: rampColour reads the last stop and cannot work with
  // an empty list.
  switch (ramp) {
    case Ramp::Grey: return {{0, {0, 0, 0}}, {1, {1, 1, 1}}};
    case Ramp::Skin:
      return {{0, {0.20f, 0.12f, 0.08f}},
              {0.35f, {0.55f, 0.36f, 0.26f}},
              {0.7f, {0.80f, 0.60f, 0.48f}},
              {1, {0.97f, 0.86f, 0.78f}}};
    case Ramp::Sky: return {{0, {0.10f, 0.24f, 0.55f}}, {0.5f, {0.33f, 0.55f, 0.86f}}, {1, {0.80f, 0.88f, 0.96f}}};
  }
  return {};
}

// Blends linearly between the two stops around `at`. Skin at 0.2 lies 0.2 / 0.35 = 0.57 of the way
// to the second stop, so red is 0.20 + 0.35 * 0.57 = 0.40.
Vec3 rampColour(Ramp ramp, float at) {
  std::vector<RampStop> stops = rampStops(ramp);
  for (std::size_t i = 1; i < stops.size(); ++i)
    if (at <= stops[i].at) {
      float t = (at - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
      return stops[i - 1].colour + (stops[i].colour - stops[i - 1].colour) * t;
    }
  return stops.back().colour;
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

engine::Image rampPicture(Ramp ramp) {
  engine::Image picture(kRampSteps, 1);
  for (int i = 0; i < kRampSteps; ++i) {
    // Dividing by the step count less one makes the last pixel land exactly on 1, the final stop.
    Vec3 c = rampColour(ramp, static_cast<float>(i) / (kRampSteps - 1));
    std::uint8_t* p = picture.pixel(i, 0);
    p[0] = toByte(c.x), p[1] = toByte(c.y), p[2] = toByte(c.z), p[3] = 255;
  }
  return picture;
}

// Compares the two pictures byte by byte, so they must have the same size. Alpha is skipped, and
// so are values already at 0 or 255, which no look can be blamed for. On the grey ramp that leaves
// 254 levels * 3 channels = 762 values; 15 clipped ones are 1.97 % and 16 are 2.1 %.
ClipShare clipShare(const engine::Image& ramp, const engine::Image& graded) {
  int inside = 0, low = 0, high = 0;
  for (std::size_t i = 0; i < ramp.rgba.size(); ++i) {
    if (i % 4 == 3 || ramp.rgba[i] == 0 || ramp.rgba[i] == 255) continue;
    ++inside;
    low += graded.rgba[i] == 0;
    high += graded.rgba[i] == 255;
  }
  return {static_cast<double>(low) / inside, static_cast<double>(high) / inside};
}

// Averages the stored bytes and scales the result to 0..1. The picture must have at least one
// pixel, since the count is a divisor.
Vec3 meanColour(const engine::Image& picture) {
  double sum[3] = {0, 0, 0};
  for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
    for (int c = 0; c < 3; ++c) sum[c] += picture.rgba[i + static_cast<std::size_t>(c)];
  double count = static_cast<double>(picture.rgba.size() / 4) * 255;
  return {static_cast<float>(sum[0] / count), static_cast<float>(sum[1] / count), static_cast<float>(sum[2] / count)};
}

// Hue and saturation as in HSV. For (0.80, 0.60, 0.48) the range is 0.32, so hue is 60 * 0.12 /
// 0.32 = 22.5 degrees and saturation 0.32 / 0.80 = 0.4. Pure grey has no hue and reads 0 for both.
SkinReading readSkin(Vec3 c, std::string where) {
  float high = std::max({c.x, c.y, c.z}), low = std::min({c.x, c.y, c.z}), range = high - low;
  double hue = 0;
  if (range > 0) {
    if (high == c.x)
      hue = 60 * (c.y - c.z) / range;  // -60..60 around red: negative leans magenta
    else if (high == c.y)
      hue = 60 * ((c.z - c.x) / range + 2);
    else
      hue = 60 * ((c.x - c.y) / range + 4);
    // Folds the circle to -180..180 so that magenta tones sit just below red: 330 becomes -30,
    // comparable with a negative lower limit.
    if (hue > 180) hue -= 360;
  }
  return {hue, high > 0 ? range / high : 0, std::move(where)};
}

// How far inside the plausible range a reading lies, as a share of the
// range's width; negative outside it.
double skinMargin(const SkinReading& r, const LookLimits& limits) {
  // Dividing by the widths makes degrees and saturation comparable, and the tightest of the four
  // edges decides. With the default limits, hue 22.5 and saturation 0.4 give 0.54, 0.46, 0.5 and
  // 0.5, so the margin is 0.46.
  double hueWidth = limits.skinHueHigh - limits.skinHueLow;
  double saturationWidth = limits.skinSaturationHigh - limits.skinSaturationLow;
  return std::min({(r.hue - limits.skinHueLow) / hueWidth, (limits.skinHueHigh - r.hue) / hueWidth,
                   (r.saturation - limits.skinSaturationLow) / saturationWidth,
                   (limits.skinSaturationHigh - r.saturation) / saturationWidth});
}

// The graded pixels of every photograph at the difference size, RGB only.
std::vector<std::uint8_t> differencePixels(std::span<const engine::Image> small, const engine::PackedLut& lut,
                                           engine::ThreadPool& threads) {
  // Photographs are appended in a fixed order, so one index means the same pixel and channel for
  // every look; meanDifference relies on that.
  std::vector<std::uint8_t> rgb;
  for (const engine::Image& picture : small) {
    engine::Image graded = gradedCopy(picture, lut, threads);
    for (std::size_t i = 0; i < graded.rgba.size(); ++i)
      if (i % 4 != 3) rgb.push_back(graded.rgba[i]);
  }
  return rgb;
}

// Both vectors must be equally long and not empty. Bytes widen to int before the subtraction, so a
// negative difference survives until abs.
double meanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  std::uint64_t sum = 0;
  const std::uint8_t *pa = a.data(), *pb = b.data();  // plain pointers: the sanitizer build runs this 1770 times
  for (std::size_t i = 0; i < a.size(); ++i) sum += static_cast<std::uint64_t>(std::abs(pa[i] - pb[i]));
  return static_cast<double>(sum) / static_cast<double>(a.size());
}

struct SkinSample {
  engine::Image pixels;
  std::string where;
};

// Dereferences the crop directly, which relies on loadLookPhotos having rejected patches that
// reach outside their picture. The ungraded samples are collected once and then graded by each
// look.
std::vector<SkinSample> skinSamples(std::span<const LoadedPhoto> photos) {
  std::vector<SkinSample> samples;
  for (const LoadedPhoto& loaded : photos)
    for (const PhotoPatch& patch : loaded.photo->skin)
      samples.push_back({*engine::crop(loaded.picture, patch.x, patch.y, patch.width, patch.height),
                         loaded.photo->file + " " + std::to_string(patch.x) + "," + std::to_string(patch.y)});
  // Darker skin than the photographs hold, from the skin ramp.
  for (float at : {0.2f, 0.4f, 0.6f}) {
    engine::Image one(1, 1);
    Vec3 c = rampColour(Ramp::Skin, at);
    one.rgba = {toByte(c.x), toByte(c.y), toByte(c.z), 255};
    // A stream prints 0.2 as "0.2", where std::to_string would give "0.200000".
    std::ostringstream where;
    where << "skin ramp " << at;
    samples.push_back({one, where.str()});
  }
  return samples;
}

}  // namespace

// All or nothing: the first strip that cannot be read ends the call, so a returned list matches
// `looks` entry for entry.
std::optional<std::vector<NamedLut>> readBakedLooks(std::span<const LookRecipe> looks,
                                                    const std::filesystem::path& folder, engine::Log& log) {
  std::vector<NamedLut> baked;
  for (const LookRecipe& recipe : looks) {
    std::optional<engine::Lut3D> lut = readLookStrip(folder / lutFileName(lutSlotOfLook(recipe.number)), log);
    if (!lut) return std::nullopt;
    baked.push_back({recipe.name, std::move(*lut)});
  }
  return baked;
}

const char* rampName(Ramp ramp) {
  switch (ramp) {
    case Ramp::Grey: return "grey";
    case Ramp::Skin: return "skin";
    case Ramp::Sky: return "sky";
  }
  return "";
}

// Matches exact, case-sensitive names, not the colours. A grey result has saturation 0, below the
// default minimum of 0.08, so a new black-and-white look is reported for its skin until its name
// is added here.
bool isPlainlyStylised(const std::string& lookName) {
  static const std::set<std::string> blackAndWhite = {"Mono", "Noir", "Grey", "Ink", "Inkwell"};
  return blackAndWhite.count(lookName) > 0;
}

bool mayCrushBlacks(const std::string& lookName) { return lookName == "Noir"; }

// With 0.05 low and 0.01 high, a look counts 0.06, but one that may crush blacks counts only 0.01.
// Blown highlights count for every look.
double countedClipShare(const LookMeasures& look, Ramp ramp) {
  const ClipShare& share = look.clips[static_cast<std::size_t>(ramp)];
  return share.high + (mayCrushBlacks(look.name) ? 0 : share.low);
}

// A margin of exactly 0 passes, so the limits themselves are still plausible.
bool skinPlausible(const SkinReading& reading, const LookLimits& limits) { return skinMargin(reading, limits) >= 0; }

LookTable measureLooks(std::span<const NamedLut> looks, std::span<const LoadedPhoto> photos, const LookLimits& limits,
                       engine::ThreadPool& threads) {
  // Shrinks each photograph once, before any grading, with its longer side set to 128: 4000 x 3000
  // becomes 128 x 96. The lower bound of 1 keeps a very thin picture from losing its short side.
  std::vector<engine::Image> small;
  for (const LoadedPhoto& loaded : photos) {
    const engine::Image& p = loaded.picture;
    double scale = static_cast<double>(kDifferenceSide) / std::max(p.width, p.height);
    small.push_back(engine::resizeBilinear(p, std::max(1, static_cast<int>(std::lround(p.width * scale))),
                                           std::max(1, static_cast<int>(std::lround(p.height * scale)))));
  }
  std::vector<SkinSample> skin = skinSamples(photos);
  // Must follow the order of the Ramp values, because countedClipShare uses the enum value as the
  // index into `clips`.
  std::array<engine::Image, 3> ramps = {rampPicture(Ramp::Grey), rampPicture(Ramp::Skin), rampPicture(Ramp::Sky)};

  LookTable table;
  std::vector<std::vector<std::uint8_t>> graded;
  for (const NamedLut& look : looks) {
    engine::PackedLut lut(look.lut);
    LookMeasures measures;
    measures.name = look.name;
    for (std::size_t r = 0; r < ramps.size(); ++r)
      measures.clips[r] = clipShare(ramps[r], gradedCopy(ramps[r], lut, threads));
    // Skin is still measured for stylised looks; this flag only keeps limitBreaches from reporting
    // it.
    measures.skinChecked = !isPlainlyStylised(look.name);
    // A margin cannot exceed 0.5, the middle of the range, so the first sample replaces this start
    // value. On a tie the earlier sample stays.
    double worst = 1e9;
    for (const SkinSample& sample : skin) {
      SkinReading reading = readSkin(meanColour(gradedCopy(sample.pixels, lut, threads)), sample.where);
      double margin = skinMargin(reading, limits);
      if (margin < worst) worst = margin, measures.worstSkin = reading;
    }
    graded.push_back(differencePixels(small, lut, threads));
    table.looks.push_back(std::move(measures));
  }

  std::size_t n = looks.size();
  table.differences.assign(n * n, 0);
  // Each pair belongs to the row with the smaller index, and its two mirrored cells are written by
  // that row alone, so the workers need no lock. Sixty looks make 60 * 59 / 2 = 1770 pairs.
  threads.parallelFor(static_cast<int>(n), [&](int begin, int end) {
    for (auto a = static_cast<std::size_t>(begin); a < static_cast<std::size_t>(end); ++a)
      for (std::size_t b = a + 1; b < n; ++b)
        table.differences[a * n + b] = table.differences[b * n + a] = meanDifference(graded[a], graded[b]);
  });
  // Needs the finished matrix. Equal differences keep the lower index, and a look with no others
  // to compare keeps nearest at -1.
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = 0; b < n; ++b)
      if (b != a && (table.looks[a].nearest < 0 || table.difference(a, b) < table.looks[a].nearestDifference)) {
        table.looks[a].nearest = static_cast<int>(b);
        table.looks[a].nearestDifference = table.difference(a, b);
      }
  return table;
}

// Lists close pairs first, then each look's clipped ramps followed by its skin. Only the worst
// skin reading is stored, so a look gets at most one skin line.
std::vector<std::string> limitBreaches(const LookTable& table, const LookLimits& limits) {
  std::vector<std::string> breaches;
  // Rounding affects the text only; the tests use the full value. A difference of 7.96 breaks a
  // limit of 8 yet prints as "8.0".
  auto number = [](double v, int decimals) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(decimals);
    text << v;
    return text.str();
  };
  std::size_t n = table.looks.size();
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = a + 1; b < n; ++b)
      if (table.difference(a, b) < limits.minMeanDifference)
        breaches.push_back(table.looks[a].name + " and " + table.looks[b].name + " differ by " +
                           number(table.difference(a, b), 1) + "/255");
  for (const LookMeasures& look : table.looks) {
    for (Ramp ramp : kRamps)
      if (countedClipShare(look, ramp) > limits.maxClipShare)
        breaches.push_back(look.name + " clips " + number(100 * countedClipShare(look, ramp), 1) + " % of the " +
                           rampName(ramp) + " ramp");
    if (look.skinChecked && !skinPlausible(look.worstSkin, limits))
      breaches.push_back(look.name + " gives skin hue " + number(look.worstSkin.hue, 0) + " and saturation " +
                         number(look.worstSkin.saturation, 2) + " (" + look.worstSkin.where + ")");
  }
  return breaches;
}

}  // namespace tools
