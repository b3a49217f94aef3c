#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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
// built from a texture know when to rebuild. A texture can also start as
// pixels still to be made (a file not decoded yet): the first look at its
// size or pixels makes them, or waits for the thread already making them.
class Texture {
 public:
  Texture(Image image, std::shared_ptr<TextureMemory> meter, std::string name = {});
  // Pixels that `make` gives on first use; any thread may call settle() early.
  Texture(std::function<Image()> make, std::shared_ptr<TextureMemory> meter, std::string name);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return image().width; }
  int height() const { return image().height; }
  const Image& image() const {
    settle();
    return image_;
  }
  // Makes the pixels now unless they are there already; safe from any thread.
  void settle() const;
  const std::string& name() const { return name_; }
  std::uint64_t version() const { return version_; }
  // A number no other texture of the process has had, so (serial, version)
  // names one set of pixels even after a texture is freed and another made
  // at its address.
  std::uint64_t serial() const { return serial_; }

  // Swaps in new pixels (e.g. the next camera frame); sizes may change. The
  // previous pixels come back, so a producer can paint its next frame there.
  Image replace(Image image);

 private:
  mutable std::once_flag settled_;
  mutable std::function<Image()> make_;  // empty once the pixels are made
  mutable Image image_;
  std::shared_ptr<TextureMemory> meter_;
  std::string name_;
  std::uint64_t version_ = 1;
  std::uint64_t serial_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
