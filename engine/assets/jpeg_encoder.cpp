#include <turbojpeg.h>

#include <algorithm>
#include <memory>

#include "engine/assets/jpeg_codec.h"

namespace engine {

std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality) {
  if (image.empty()) return {};
  std::unique_ptr<void, decltype(&tjDestroy)> encoder(tjInitCompress(), tjDestroy);
  if (!encoder) return {};
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  const int failed = tjCompress2(encoder.get(), image.rgba.data(), image.width, 0, image.height, TJPF_RGBA, &jpeg,
                                 &size, TJSAMP_420, std::clamp(quality, 1, 100), 0);
  std::unique_ptr<unsigned char, decltype(&tjFree)> owned(jpeg, tjFree);
  if (failed || !jpeg) return {};
  return {jpeg, jpeg + size};
}

}  // namespace engine
