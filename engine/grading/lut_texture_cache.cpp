/*
 * Finds a texture's converted table in a short list ordered by last use, and converts the picture
 * only on a miss.
 */
#include "engine/grading/lut_texture_cache.h"

#include <algorithm>

#include "engine/grading/lut_strip.h"

namespace engine {

std::shared_ptr<const PackedLut> LutTextureCache::tableFor(const TexturePtr& texture, Log& log) {
  const auto hit = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.version == texture->version() && e.texture.lock() == texture;
  });
  if (hit != entries_.end()) {
    std::rotate(entries_.begin(), hit, hit + 1);
    return entries_.front().table;
  }
  std::shared_ptr<const PackedLut> table;
  if (std::optional<Lut3D> lut = lutFromStrip(texture->image(), texture->name(), log))
    table = std::make_shared<const PackedLut>(*lut);
  // A refused picture is stored too, with a null table, which keeps it from being converted and
  // logged again while its entry lasts.
  entries_.insert(entries_.begin(), Entry{texture, texture->version(), table});
  if (entries_.size() > capacity_) entries_.pop_back();
  return table;
}

}  // namespace engine
