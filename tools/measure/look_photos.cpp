/*
 * Supplies the test photographs: a fixed table of files and skin patches, a loader that pairs each
 * entry with its decoded picture, and a square crop for display. Loaded photographs point back
 * into the table, and the loader checks the patches against the real picture size, so later code
 * can crop them directly.
 */
#include "tools/measure/look_photos.h"

#include <algorithm>

#include "engine/assets/image_decoder.h"
#include "engine/assets/image_ops.h"
#include "tools/common/tool_files.h"

namespace tools {

// The static table lives until the program ends, which keeps the span and each LoadedPhoto::photo
// pointer valid. Patches are in pixels of the stored file, so rescaling the portrait means
// measuring them again.
std::span<const LookPhoto> lookPhotos() {
  static const std::vector<LookPhoto> photos = {
      {"portrait.jpg", "portrait", {{208, 80, 44, 10}, {190, 112, 16, 16}, {244, 112, 16, 14}, {205, 160, 38, 14}}},
      {"sunset.jpg", "landscape, evening sky", {}},
      {"sky.jpg", "blue sky", {}},
      {"forest.jpg", "landscape, foliage", {}},
      {"indoor.jpg", "indoor, warm light", {}},
      {"night.jpg", "night, lamps", {}},
  };
  return photos;
}

std::optional<std::vector<LoadedPhoto>> loadLookPhotos(const std::filesystem::path& folder, engine::Log& log) {
  std::vector<LoadedPhoto> loaded;
  for (const LookPhoto& photo : lookPhotos()) {
    std::filesystem::path path = folder / photo.file;
    std::optional<std::vector<std::uint8_t>> bytes = readFileBytes(path, log);
    if (!bytes) return std::nullopt;
    std::optional<engine::Image> picture = engine::decodeImage(*bytes, path.string(), log);
    if (!picture) return std::nullopt;
    // A patch may touch the right or bottom edge but not pass it. The portrait's patches reach x =
    // 260 and y = 174, so it must be at least that large.
    for (const PhotoPatch& patch : photo.skin)
      if (patch.x < 0 || patch.y < 0 || patch.x + patch.width > picture->width ||
          patch.y + patch.height > picture->height) {
        log.error(path.string() + ": a skin patch lies outside the picture");
        return std::nullopt;
      }
    loaded.push_back({&photo, std::move(*picture)});
  }
  return loaded;
}

engine::Image framedSquare(const LoadedPhoto& photo, int side) {
  const engine::Image& picture = photo.picture;
  int square = std::min(picture.width, picture.height);
  int centreX = picture.width / 2, centreY = picture.height / 2;
  if (!photo.photo->skin.empty()) {
    // A head and shoulders: the face a little above the middle.
    square = square * 3 / 5;
    // Starts inside out so that the first patch sets all four edges.
    int left = picture.width, top = picture.height, right = 0, bottom = 0;
    for (const PhotoPatch& patch : photo.photo->skin) {
      left = std::min(left, patch.x), top = std::min(top, patch.y);
      right = std::max(right, patch.x + patch.width), bottom = std::max(bottom, patch.y + patch.height);
    }
    // Moving the centre down by a tenth lifts the face in the frame. The portrait's patches span
    // 190..260 and 80..174, centre (225, 127); a square of 180 is centred on row 145.
    centreX = (left + right) / 2, centreY = (top + bottom) / 2 + square / 10;
  }
  // Slides the square back inside the picture when the face is near an edge; its size stays the
  // same.
  int x = std::clamp(centreX - square / 2, 0, picture.width - square);
  int y = std::clamp(centreY - square / 2, 0, picture.height - square);
  return engine::resizeBilinear(*engine::crop(picture, x, y, square, square), side, side);
}

}  // namespace tools
