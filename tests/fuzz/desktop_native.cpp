// What the desktop native side reads from outside: its settings file, file URIs from the
// portal, and the arguments of native calls as they are shown in logs.
#include <fuzzer/FuzzedDataProvider.h>

#include "engine/devices/native_args.h"
#include "hosts/desktop/native/desktop_native_settings.h"
#include "hosts/desktop/native/portal_chooser.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Log log(4, false);
  hosts::DesktopNativeSettings settings;
  settings.read(text, "fuzz.conf", log);
  // The answers are dropped, since either is acceptable for arbitrary text; the calls only have to
  // return without a crash or a sanitizer report.
  for (const std::string* address : {&settings.moreAppsAddress, &settings.rateAddress, &settings.mailAddress,
                                     &settings.facebookAddress, &settings.callerIdSettingsAddress})
    hosts::isOpenableAddress(*address);
  if (auto path = hosts::pathFromFileUri(text)) FUZZ_CHECK(!path->empty() && path->front() == '/');

  // The provider starts again at the first byte, so one input serves both as settings or URI text
  // and as the source of the native arguments.
  FuzzedDataProvider input(data, size);
  std::string first = input.ConsumeRandomLengthString(256);
  engine::NativeArgs args;
  // Both ends of the range are included, so 0 to 4 picks among five forms and default stands for
  // 4.
  switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0: args = engine::NoNativeArgs{}; break;
    case 1: args = first; break;
    case 2: args = input.ConsumeIntegral<int>(); break;
    case 3: args = engine::StringAndInt{first, input.ConsumeIntegral<int>()}; break;
    default: args = engine::TwoStrings{first, input.ConsumeRemainingBytesAsString()}; break;
  }
  const std::string shown = engine::describeNativeArgs(args);
  // The shortest accepted text is "()"; the size test also keeps front and back off an empty
  // string.
  FUZZ_CHECK(shown.size() >= 2 && shown.front() == '(' && shown.back() == ')');
  FUZZ_CHECK(engine::nativeArgTexts(args).size() <= 2);
  return 0;
}
