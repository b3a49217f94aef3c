#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace tools {

// File access for the asset tools, which run on a developer's machine and
// write straight into the source tree. Failures are logged with the path.
std::optional<std::string> readTextFile(const std::filesystem::path& path, engine::Log& log);
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path, engine::Log& log);
bool writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, engine::Log& log);
// Creates the folder (and its parents) when missing.
bool ensureFolder(const std::filesystem::path& folder, engine::Log& log);

}  // namespace tools
