/*
 * Loads a look from its strip PNG and applies it to a copy of a picture. Reading, decoding and
 * conversion to a table each end the chain with an empty result on failure, so grading runs only
 * with a complete table.
 */
#include "tools/sheet/look_preview.h"

#include "engine/assets/png_codec.h"
#include "engine/grading/grade_pixels.h"
#include "engine/grading/lut_strip.h"
#include "engine/render/image_region.h"
#include "tools/common/tool_files.h"

namespace tools {

std::optional<engine::Lut3D> readLookStrip(const std::filesystem::path& stripFile, engine::Log& log) {
  std::optional<std::vector<std::uint8_t>> bytes = readFileBytes(stripFile, log);
  if (!bytes) return std::nullopt;
  std::optional<engine::Image> strip = engine::decodePng(*bytes, stripFile.string(), log);
  if (!strip) return std::nullopt;
  return engine::lutFromStrip(*strip, stripFile.string(), log);
}

engine::Image gradedCopy(const engine::Image& picture, const engine::PackedLut& lut, engine::ThreadPool& threads) {
  // The region below serves as both source and target, so this copy is what keeps the caller's
  // picture unchanged.
  engine::Image graded = picture;
  engine::ImageRegion region{graded.rgba.data(), static_cast<std::ptrdiff_t>(graded.width) * 4, graded.width,
                             graded.height};
  engine::gradePixels(lut, region, region, threads);
  return graded;
}

std::optional<engine::Image> previewThroughStrip(const engine::Image& picture, const std::filesystem::path& stripFile,
                                                 engine::ThreadPool& threads, engine::Log& log) {
  // The file is read and decoded on each call; for many pictures through one look, call
  // readLookStrip once and gradedCopy for each.
  std::optional<engine::Lut3D> lut = readLookStrip(stripFile, log);
  if (!lut) return std::nullopt;
  return gradedCopy(picture, engine::PackedLut(*lut), threads);
}

}  // namespace tools
