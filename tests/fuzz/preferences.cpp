// The preference file; what reads is written and reads again to the same entries, and
// entries made from the input survive a write and a read exactly.
#include <bit>
#include <cmath>

#include <fuzzer/FuzzedDataProvider.h>

#include "engine/platform/preferences_file_format.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Floats compare by their bits, so that -0 counts as kept; a NaN stays a NaN (its
// payload is not kept, which nothing needs).
bool sameEntries(const engine::PreferenceEntries& a, const engine::PreferenceEntries& b) {
  if (a.size() != b.size()) return false;
  for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
    if (left->first != right->first || left->second.index() != right->second.index()) return false;
    const auto* x = std::get_if<float>(&left->second);
    const auto* y = std::get_if<float>(&right->second);
    const bool kept =
        x ? std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(*y) || (std::isnan(*x) && std::isnan(*y))
          : left->second == right->second;
    if (!kept) return false;
  }
  return true;
}

void roundTrip(const engine::PreferenceEntries& entries) {
  const engine::PreferencesFileContents back = engine::readPreferencesFile(engine::writePreferencesFile(entries));
  FUZZ_CHECK(back.entries && sameEntries(*back.entries, entries));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::PreferencesFileContents read = engine::readPreferencesFile({reinterpret_cast<const char*>(data), size});
  FUZZ_CHECK(read.entries.has_value() != !read.problem.empty());
  if (read.entries) roundTrip(*read.entries);

  FuzzedDataProvider input(data, size);
  engine::PreferenceEntries made;
  while (input.remaining_bytes() > 0) {
    std::string key = input.ConsumeRandomLengthString(64);
    switch (input.ConsumeIntegralInRange(0, 2)) {
      case 0: made[key] = input.ConsumeIntegral<std::int32_t>(); break;
      case 1: made[key] = std::bit_cast<float>(input.ConsumeIntegral<std::uint32_t>()); break;
      default: made[key] = input.ConsumeRandomLengthString(256); break;
    }
  }
  roundTrip(made);
  return 0;
}
