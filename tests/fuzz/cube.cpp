// .cube files; what parses is written and parses again to the same table.
#include <cmath>

#include "engine/grading/cube_file.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Entries are written with six decimals.
bool closeEnough(float written, float read) {
  // The fixed 5e-7 is half a unit of the sixth decimal; the relative part allows for float spacing
  // in large entries. For 1000 the allowance is 0.0010005.
  return std::fabs(double(written) - read) <= 5e-7 + std::fabs(double(written)) * 1e-6;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log log(4, false);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<engine::Lut3D> lut = engine::parseCube(text, "fuzz.cube", log);
  if (!lut) return 0;
  // Up to 40 raw bytes of the input go into the written file, which still has to parse whatever
  // they hold.
  const std::string written = engine::writeCube(*lut, text.substr(0, 40));
  std::optional<engine::Lut3D> back = engine::parseCube(written, "again.cube", log);
  FUZZ_CHECK(back);
  // Equal sizes are settled before the loop, which uses one index for both tables.
  FUZZ_CHECK(back->size() == lut->size());
  FUZZ_CHECK(back->domainMin == lut->domainMin && back->domainMax == lut->domainMax);
  for (std::size_t i = 0; i < lut->entries().size(); ++i) {
    const engine::Vec3 a = lut->entries()[i], b = back->entries()[i];
    FUZZ_CHECK(closeEnough(a.x, b.x) && closeEnough(a.y, b.y) && closeEnough(a.z, b.z));
  }
  return 0;
}
