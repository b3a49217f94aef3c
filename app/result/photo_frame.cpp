#include "app/result/photo_frame.h"

#include <algorithm>

namespace {
// 0.3 of a channel's full scale, as the stored byte rounds it.
constexpr int kBrighten = 77;
}  // namespace

std::optional<engine::Image> frameImage(const engine::Image& frame, const engine::Image& photo) {
  const int W = photo.width, H = photo.height, w = frame.width, h = frame.height;
  if (frame.empty() || photo.empty() || w > W || h > H) return std::nullopt;
  engine::Image out = photo;
  // Flush with the bottom edge: halving the heights apart would lift a frame
  // of odd height one row and leave the photo's last row bare.
  const int left = W / 2 - w / 2;
  for (int j = 0; j < h; ++j) {
    const std::uint8_t* source = frame.row(j);
    std::uint8_t* target = out.row(H - h + j) + static_cast<std::size_t>(left) * 4;
    for (int i = 0; i < w; ++i, source += 4, target += 4) {
      if (source[3] == 255) {
        std::copy(source, source + 4, target);
      } else {
        for (int c = 0; c < 4; ++c) target[c] = static_cast<std::uint8_t>(std::min(255, target[c] + kBrighten));
      }
    }
  }
  return out;
}
