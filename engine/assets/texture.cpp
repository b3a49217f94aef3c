#include "engine/assets/texture.h"

namespace engine {

Texture::Texture(Image image, std::shared_ptr<TextureMemory> meter, std::string name)
    : image_(std::move(image)), meter_(std::move(meter)), name_(std::move(name)) {
  if (meter_) meter_->add(static_cast<std::int64_t>(image_.byteSize()));
}

Texture::~Texture() {
  if (meter_) meter_->add(-static_cast<std::int64_t>(image_.byteSize()));
}

Image Texture::replace(Image image) {
  if (meter_) meter_->add(static_cast<std::int64_t>(image.byteSize()) - static_cast<std::int64_t>(image_.byteSize()));
  std::swap(image_, image);
  ++version_;
  return image;
}

}  // namespace engine
