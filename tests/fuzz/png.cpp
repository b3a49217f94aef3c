// PNG decoding; what decodes encodes and decodes again to the same pixels.
#include "engine/assets/png_codec.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log log(4, false);
  std::optional<engine::Image> image = engine::decodePng({data, size}, "fuzz.png", log);
  // Pictures above 1,048,576 pixels stop after the first decode, which bounds the cost of one
  // input: 1024 by 1024 still makes the round trip, 1025 by 1024 does not.
  if (!image || image->width * image->height > (1 << 20)) return 0;
  const std::vector<std::uint8_t> again = engine::encodePng(*image);
  std::optional<engine::Image> back = engine::decodePng(again, "again.png", log);
  FUZZ_CHECK(back && back->width == image->width && back->height == image->height && back->rgba == image->rgba);
  return 0;
}
