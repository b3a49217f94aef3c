// JPEG decoding, EXIF turn included.
#include "engine/assets/jpeg_codec.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log log(4, false);
  std::optional<engine::Image> image = engine::decodeJpeg({data, size}, "fuzz.jpg", log);
  // Four bytes are expected for each pixel. Each side is widened before multiplying, so the
  // product is formed in size_t and not in int.
  if (image) FUZZ_CHECK(image->rgba.size() == std::size_t(image->width) * std::size_t(image->height) * 4);
  return 0;
}
