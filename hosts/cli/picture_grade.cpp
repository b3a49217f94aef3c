/*
 * Applies a colour table and an optional overlay to a picture, row by row in place. Each row is
 * graded first, then mixed with its original if the strength is below full, and the overlay comes
 * last, so strength does not weaken it. A row depends on no other row, which lets the bands run on
 * different threads without locks.
 */
#include "hosts/cli/picture_grade.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/grading/grade_kernel.h"

namespace cli {
namespace {

// Keeps the bands from becoming so small that handing them out costs more than the work.
constexpr int kRowsPerBandAtLeast = 8;

// The weight runs from 0 to 256, and adding 128 rounds to the nearest value. Original 100 and
// graded 200 at weight 64 give (19200 + 12800 + 128) >> 8 = 125. The fourth channel is mixed like
// the others.
void mixRow(const std::uint8_t* graded, std::uint8_t* original, int width, int weight) {
  for (int i = 0; i < width * 4; ++i)
    original[i] = static_cast<std::uint8_t>((original[i] * (256 - weight) + graded[i] * weight + 128) >> 8);
}

// The vignette's texel at a position in its own pixels, sampled bilinearly with the
// edges clamped, as a texture is drawn.
struct OverlaySampler {
  const engine::Image& overlay;
  float scaleX, scaleY;

  void blendRow(std::uint8_t* row, int y, int width) const {
    // Maps pixel centres onto each other. With an overlay 100 high and a picture 400 high the
    // scale is 0.25: row 10 lands at 2.125, between overlay rows 2 and 3, and row 0 lands at
    // -0.375, which is clamped to 0.
    const float v = std::clamp((y + 0.5f) * scaleY - 0.5f, 0.0f, float(overlay.height - 1));
    const int y0 = static_cast<int>(v), y1 = std::min(y0 + 1, overlay.height - 1);
    const float fy = v - y0;
    for (int x = 0; x < width; ++x) {
      const float u = std::clamp((x + 0.5f) * scaleX - 0.5f, 0.0f, float(overlay.width - 1));
      const int x0 = static_cast<int>(u), x1 = std::min(x0 + 1, overlay.width - 1);
      const float fx = u - x0;
      float texel[4];
      for (int c = 0; c < 4; ++c) {
        const float top = overlay.pixel(x0, y0)[c] * (1 - fx) + overlay.pixel(x1, y0)[c] * fx;
        const float bottom = overlay.pixel(x0, y1)[c] * (1 - fx) + overlay.pixel(x1, y1)[c] * fx;
        texel[c] = top * (1 - fy) + bottom * fy;
      }
      const float alpha = texel[3] / 255;
      std::uint8_t* p = row + x * 4;
      // Only the three colour channels are blended; the picture's own alpha stays as it was.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::lround(texel[c] * alpha + p[c] * (1 - alpha)));
    }
  }
};

}  // namespace

void gradePicture(engine::Image& picture, const engine::PackedLut& table, float strength, const engine::Image* vignette,
                  engine::ThreadPool& pool) {
  const int width = picture.width;
  // 0.5 becomes 128. A strength under 1/512 rounds to 0, and the rows are then not graded at all.
  const int weight = static_cast<int>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 256));
  const bool withVignette = vignette && !vignette->empty();
  // The reference has to be bound to something, so without a vignette it is bound to the picture,
  // which is then never sampled.
  const OverlaySampler overlay{withVignette ? *vignette : picture, withVignette ? float(vignette->width) / width : 0,
                               withVignette ? float(vignette->height) / picture.height : 0};
  pool.parallelFor(
      picture.height,
      [&](int begin, int end) {
        // One buffer for each band, so threads do not share it. At full weight it stays empty
        // because the row is graded in place.
        std::vector<std::uint8_t> graded(weight < 256 ? static_cast<std::size_t>(width) * 4 : 0);
        for (int y = begin; y < end; ++y) {
          std::uint8_t* row = picture.row(y);
          if (weight == 256) {
            engine::gradeRow(table, row, row, width);
          } else if (weight > 0) {
            engine::gradeRow(table, row, graded.data(), width);
            mixRow(graded.data(), row, width, weight);
          }
          if (withVignette) overlay.blendRow(row, y, width);
        }
      },
      kRowsPerBandAtLeast);
}

}  // namespace cli
