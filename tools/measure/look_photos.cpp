#include "tools/measure/look_photos.h"

#include "engine/assets/image_decoder.h"
#include "tools/common/tool_files.h"

namespace tools {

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

}  // namespace tools
