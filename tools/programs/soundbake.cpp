// soundbake OUTDIR: writes the app's four interface sounds as WAV files.
#include <filesystem>

#include "engine/core/log.h"
#include "tools/common/tool_files.h"
#include "tools/sounds/ui_sounds.h"
#include "tools/sounds/wav_writer.h"

int main(int argc, char** argv) {
  engine::Log log;
  if (argc != 2) {
    log.error("usage: soundbake OUTDIR");
    return 2;
  }
  std::filesystem::path folder = argv[1];
  if (!tools::ensureFolder(folder, log)) return 1;
  // The returned list is a temporary that the loop itself keeps alive until its last pass.
  for (const tools::NamedSound& sound : tools::uiSounds()) {
    // The rate must be the one the samples were synthesised at: any other would change both the
    // pitch and the length on playback.
    std::vector<std::uint8_t> wav = tools::encodeWav(sound.samples, tools::kSoundSampleRate);
    if (!tools::writeFile(folder / sound.fileName, wav, log)) return 1;
    log.info("wrote " + (folder / sound.fileName).string() + " (" + std::to_string(sound.samples.size()) + " samples)");
  }
  return 0;
}
