#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/image.h"

namespace engine {

// Counts the bytes held by live textures so leaks show in tests and dumps.
class TextureMemory {
 public:
  void add(std::int64_t bytes) { bytes_ += bytes; }
  std::int64_t bytes() const { return bytes_; }

 private:
  std::atomic<std::int64_t> bytes_{0};
};

// An RGBA8 texture, shared by reference count. Pixel rows are stored top row
// first; the version increases whenever the pixels are replaced, so caches
// built from a texture know when to rebuild.
class Texture {
 public:
  Texture(Image image, std::shared_ptr<TextureMemory> meter, std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const Image& image() const { return image_; }
  const std::string& name() const { return name_; }
  std::uint64_t version() const { return version_; }

  // Swaps in new pixels (e.g. the next camera frame); sizes may change. The
  // previous pixels come back, so a producer can paint its next frame there.
  Image replace(Image image);

 private:
  Image image_;
  std::shared_ptr<TextureMemory> meter_;
  std::string name_;
  std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
