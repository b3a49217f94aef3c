/*
 * Crops, flips and resizes RGBA images in memory. Resizing first works out which two source pixels
 * each output column and row blends, and in what share, then mixes four source pixels per output
 * pixel in integer arithmetic.
 */
#include "engine/assets/image_ops.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Where an output pixel centre falls between two source pixels, as 8-bit weights.
struct Sample {
  int first, second;
  int weight;  // 0..256, the share of `second`
};

std::vector<Sample> samplesFor(int sourceSize, int targetSize) {
  std::vector<Sample> samples(targetSize);
  const double scale = static_cast<double>(sourceSize) / targetSize;
  for (int i = 0; i < targetSize; ++i) {
    // Pixel centres lie at half positions: going from 4 pixels to 2, output 0 falls at 0.5, midway
    // between pixels 0 and 1, so its weight is 128. Clamping repeats the edge pixel beyond the
    // outermost centres.
    double at = std::clamp((i + 0.5) * scale - 0.5, 0.0, static_cast<double>(sourceSize - 1));
    int first = static_cast<int>(at);
    samples[i] = {first, std::min(first + 1, sourceSize - 1), static_cast<int>((at - first) * 256.0 + 0.5)};
  }
  return samples;
}

}  // namespace

std::optional<Image> crop(const Image& image, int x, int y, int width, int height) {
  // Subtracting the size from the image's side, instead of adding it to x or y, keeps large
  // arguments from overflowing.
  if (width <= 0 || height <= 0 || x < 0 || y < 0 || x > image.width - width || y > image.height - height)
    return std::nullopt;
  Image part(width, height);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int row = 0; row < height; ++row) std::memcpy(part.row(row), image.pixel(x, y + row), rowBytes);
  return part;
}

std::optional<Image> readPixels(const Image& image, int x, int y, int width, int height) {
  // Here y counts from the bottom: in an image 10 rows high, y 0 with height 2 reads rows 8 and 9.
  // Checking the range first keeps the subtraction below from overflowing.
  if (height <= 0 || y < 0 || y > image.height - height) return std::nullopt;
  return crop(image, x, image.height - y - height, width, height);
}

void flipVertical(Image& image) {
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  // With an odd height the middle row stays in place.
  for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(image.row(top), image.row(top) + rowBytes, image.row(bottom));
}

Image resizeBilinear(const Image& image, int width, int height) {
  if (image.empty() || width <= 0 || height <= 0) return {};
  const auto columns = samplesFor(image.width, width);
  const auto rows = samplesFor(image.height, height);
  Image resized(width, height);
  for (int y = 0; y < height; ++y) {
    const Sample& row = rows[y];
    const std::uint8_t* upper = image.row(row.first);
    const std::uint8_t* lower = image.row(row.second);
    std::uint8_t* out = resized.row(y);
    for (const Sample& column : columns) {
      const int a = column.first * 4, b = column.second * 4;
      for (int c = 0; c < 4; ++c, ++out) {
        // The column and row weights each scale by 256, so the sum is 65536 times the result;
        // adding 32768 before the shift rounds to nearest, and four values of 255 still give 255.
        int top = upper[a + c] * (256 - column.weight) + upper[b + c] * column.weight;
        int bottom = lower[a + c] * (256 - column.weight) + lower[b + c] * column.weight;
        *out = static_cast<std::uint8_t>((top * (256 - row.weight) + bottom * row.weight + 32768) >> 16);
      }
    }
  }
  return resized;
}

}  // namespace engine
