#pragma once
#include <atomic>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"

namespace engine {

// FileSystem on POSIX calls (Linux desktops and phones; also Android's NDK).
class PosixFileSystem : public FileSystem {
 public:
  explicit PosixFileSystem(Log& log) : log_(log) {}

  bool exists(const std::string& path) const override;
  bool isDirectory(const std::string& path) const override;
  bool createDirectories(const std::string& path) override;
  std::optional<std::vector<std::string>> list(const std::string& directory) const override;
  std::optional<std::int64_t> modificationTime(const std::string& path) const override;
  // Writes a hidden temporary file next to the target, flushes it to the disk, renames it
  // over the target and flushes the folder, so that the rename itself survives a crash.
  bool writeFileAtomic(const std::string& path, std::string_view bytes) override;
  bool remove(const std::string& path) override;
  bool rename(const std::string& from, const std::string& to) override;
  void removeStaleTemporaries(const std::string& directory) override;

 protected:
  std::optional<std::string> readUpTo(const std::string& path, std::size_t maxBytes) const override;
  std::unique_ptr<ByteSource> openUpTo(const std::string& path, std::size_t maxBytes) const override;

 private:
  bool refuseUnusablePath(std::string_view action, const std::string& path) const;
  bool synchronizeDirectory(const std::string& directory, const std::string& path) const;

  Log& log_;
  std::atomic<unsigned> temporaryCount_{0};
};

}  // namespace engine
