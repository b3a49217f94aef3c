// vignettebake OUTDIR: writes the app's vignette overlays (vinjeta_N.png).
#include <filesystem>

#include "engine/assets/png_codec.h"
#include "engine/core/log.h"
#include "tools/common/tool_files.h"
#include "tools/vignettes/app_vignettes.h"

int main(int argc, char** argv) {
  engine::Log log;
  if (argc != 2) {
    log.error("usage: vignettebake OUTDIR");
    return 2;
  }
  std::filesystem::path folder = argv[1];
  if (!tools::ensureFolder(folder, log)) return 1;
  for (const tools::NamedVignette& vignette : tools::appVignettes()) {
    // PNG is lossless, so the compression level affects only file size and baking time, not the
    // overlay's pixels.
    std::vector<std::uint8_t> png =
        engine::encodePng(tools::paintVignette(vignette.style, tools::kVignetteSize), {.compressionLevel = 9});
    // A failed write ends the run at once; overlays written in earlier passes stay in the folder.
    if (!tools::writeFile(folder / vignette.fileName, png, log)) return 1;
    log.info("wrote " + (folder / vignette.fileName).string() + " (" + std::to_string(png.size()) + " bytes)");
  }
  return 0;
}
