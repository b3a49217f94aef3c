// WAV files.
#include "engine/devices/wav_reader.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Log log(4, false);
  const std::optional<engine::AudioClip> clip = engine::readWav({data, size}, "fuzz.wav", log);
  // A clip that is returned must have a positive sample rate; input that yields no clip passes.
  if (clip) FUZZ_CHECK(clip->sampleRate > 0);
  return 0;
}
