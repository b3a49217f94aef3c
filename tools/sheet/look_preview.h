#pragma once
#include <filesystem>
#include <optional>

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/core/thread_pool.h"

namespace tools {

// `picture` graded through a baked LUT strip file, by the app's own grade.
std::optional<engine::Image> previewThroughStrip(const engine::Image& picture, const std::filesystem::path& stripFile,
                                                 engine::ThreadPool& threads, engine::Log& log);

}  // namespace tools
