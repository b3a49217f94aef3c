/*
 * Holds an image that is given at once or made by a function when first settled, and keeps a
 * shared meter informed of its bytes. Construction or settling adds them, replacing adds the
 * difference, and destruction takes them off.
 */
#include "engine/assets/texture.h"

#include <atomic>

#include <utility>

namespace engine {

namespace {
std::uint64_t nextSerial() {
  static std::atomic<std::uint64_t> next{1};
  // Relaxed order is enough: serials need only be distinct.
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Texture::Texture(Image image, std::shared_ptr<TextureMemory> meter, std::string name)
    : image_(std::move(image)), meter_(std::move(meter)), name_(std::move(name)), serial_(nextSerial()) {
  if (meter_) meter_->add(static_cast<std::int64_t>(image_.byteSize()));
}

Texture::Texture(std::function<Image()> make, std::shared_ptr<TextureMemory> meter, std::string name)
    : make_(std::move(make)), meter_(std::move(meter)), name_(std::move(name)), serial_(nextSerial()) {}

Texture::~Texture() {
  if (meter_) meter_->add(-static_cast<std::int64_t>(image_.byteSize()));
}

void Texture::settle() const {
  std::call_once(settled_, [this] {
    if (!make_) return;
    image_ = std::exchange(make_, nullptr)();
    if (meter_) meter_->add(static_cast<std::int64_t>(image_.byteSize()));
  });
}

Image Texture::replace(Image image) {
  // Must come first, or a later settle would overwrite the new image with the made one.
  settle();
  if (meter_) meter_->add(static_cast<std::int64_t>(image.byteSize()) - static_cast<std::int64_t>(image_.byteSize()));
  std::swap(image_, image);
  ++version_;
  return image;
}

}  // namespace engine
