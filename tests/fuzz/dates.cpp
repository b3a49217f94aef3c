// Dates: ISO 8601 and UTC offsets from the command line, and .NET-style patterns. What
// parses is written in the round-trip form and parses again to the same instant.
#include <fuzzer/FuzzedDataProvider.h>

#include "engine/platform/date_format.h"
#include "engine/platform/iso8601.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string pattern = input.ConsumeRandomLengthString(32);
  const std::string text = input.ConsumeRemainingBytesAsString();

  if (auto time = engine::parseIso8601(text)) {
    const std::string written = engine::formatDateTime(*time, "o");
    // A local reading comes back with its (zero) offset as that UTC instant.
    const auto back = engine::parseDateTime(written, "o");
    FUZZ_CHECK(back && back->withKind(time->kind()) == *time);
  }
  if (auto minutes = engine::parseUtcOffset(text)) FUZZ_CHECK(*minutes >= -18 * 60 && *minutes <= 18 * 60);
  if (auto time = engine::parseDateTime(text, pattern)) engine::formatDateTime(*time, pattern);
  return 0;
}
