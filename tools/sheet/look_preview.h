#pragma once
#include <filesystem>
#include <optional>

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/core/thread_pool.h"
#include "engine/grading/lut3d.h"
#include "engine/grading/packed_lut.h"

namespace tools {

// A baked LUT strip file read back as the table the app grades with.
std::optional<engine::Lut3D> readLookStrip(const std::filesystem::path& stripFile, engine::Log& log);

// `picture` graded by the app's own grade.
engine::Image gradedCopy(const engine::Image& picture, const engine::PackedLut& lut, engine::ThreadPool& threads);

// `picture` graded through a baked LUT strip file.
std::optional<engine::Image> previewThroughStrip(const engine::Image& picture, const std::filesystem::path& stripFile,
                                                 engine::ThreadPool& threads, engine::Log& log);

}  // namespace tools
