/*
 * Moves whole files between disk and memory in binary mode, so line endings and bytes pass
 * unchanged. A failure is logged here and returned as nullopt or false, leaving the caller to
 * decide whether to stop.
 */
#include "tools/common/tool_files.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace tools {

std::optional<std::string> readTextFile(const std::filesystem::path& path, engine::Log& log) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log.error("cannot read " + path.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path, engine::Log& log) {
  std::optional<std::string> text = readTextFile(path, log);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

bool writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, engine::Log& log) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check below also catches a late write error as well as a
  // failed open.
  out.close();
  if (!out) {
    log.error("cannot write " + path.string());
    return false;
  }
  return true;
}

bool ensureFolder(const std::filesystem::path& folder, engine::Log& log) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The error code decides, because create_directories also returns false for a folder that
  // already exists.
  if (error) {
    log.error("cannot create " + folder.string() + ": " + error.message());
    return false;
  }
  return true;
}

}  // namespace tools
