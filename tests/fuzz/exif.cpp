// The EXIF orientation reader, and the turn it asks for on a small picture.
#include "engine/assets/exif_orientation.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int orientation = engine::exifOrientation({data, size});
  FUZZ_CHECK(orientation >= 1 && orientation <= 8);
  engine::Image picture(3, 2);
  const engine::Image upright = engine::orientUpright(picture, orientation);
  FUZZ_CHECK(upright.rgba.size() == picture.rgba.size());
  return 0;
}
