#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/log.h"
#include "engine/grading/packed_lut.h"

namespace engine {

// The packed tables of the last few LUT strip textures, so that switching
// between looks converts each texture once per version of its pixels.
class LutTextureCache {
 public:
  static constexpr std::size_t kDefaultCapacity = 4;
  explicit LutTextureCache(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  // The table of the texture's current pixels; nullptr when they are no LUT
  // strip (logged on the first sight of that version only).
  std::shared_ptr<const PackedLut> tableFor(const TexturePtr& texture, Log& log);

 private:
  struct Entry {
    std::weak_ptr<const Texture> texture;  // weak: a new texture at a freed address is another texture
    std::uint64_t version;
    std::shared_ptr<const PackedLut> table;
  };
  std::size_t capacity_;
  std::vector<Entry> entries_;  // most recently used first
};

}  // namespace engine
