#include "tools/sheet/look_preview.h"

#include "engine/assets/png_codec.h"
#include "engine/grading/grade_pixels.h"
#include "engine/grading/lut_strip.h"
#include "engine/grading/packed_lut.h"
#include "engine/render/image_region.h"
#include "tools/common/tool_files.h"

namespace tools {

std::optional<engine::Image> previewThroughStrip(const engine::Image& picture, const std::filesystem::path& stripFile,
                                                 engine::ThreadPool& threads, engine::Log& log) {
  std::optional<std::vector<std::uint8_t>> bytes = readFileBytes(stripFile, log);
  if (!bytes) return std::nullopt;
  std::optional<engine::Image> strip = engine::decodePng(*bytes, stripFile.string(), log);
  if (!strip) return std::nullopt;
  std::optional<engine::Lut3D> lut = engine::lutFromStrip(*strip, stripFile.string(), log);
  if (!lut) return std::nullopt;
  engine::Image graded = picture;
  engine::ImageRegion region{graded.rgba.data(), static_cast<std::ptrdiff_t>(graded.width) * 4, graded.width,
                             graded.height};
  engine::gradePixels(engine::PackedLut(*lut), region, region, threads);
  return graded;
}

}  // namespace tools
