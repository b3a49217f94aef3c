#pragma once
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"

namespace engine {

// A FileSystem held in memory, for tests of what a real disk rarely does on demand: run
// out of space or turn read-only (which a test running as root cannot get from chmod).
// Paths are compared as written, trailing slashes aside; "/" and "" (the current
// folder) always exist.
class MemoryFileSystem : public FileSystem {
 public:
  explicit MemoryFileSystem(Log& log) : log_(log) {}

  // Every change fails with "Read-only file system" while set.
  void setReadOnly(bool readOnly);
  // Total bytes the files may hold; an atomic write needs room for the old and the new
  // file at once, as on a disk. Empty means unlimited.
  void setCapacity(std::optional<std::size_t> bytes);

  bool exists(const std::string& path) const override;
  bool isDirectory(const std::string& path) const override;
  bool createDirectories(const std::string& path) override;
  std::optional<std::vector<std::string>> list(const std::string& directory) const override;
  std::optional<std::int64_t> modificationTime(const std::string& path) const override;
  bool writeFileAtomic(const std::string& path, std::string_view bytes) override;
  bool remove(const std::string& path) override;
  bool rename(const std::string& from, const std::string& to) override;
  void removeStaleTemporaries(const std::string& directory) override;

 protected:
  std::optional<std::string> readUpTo(const std::string& path, std::size_t maxBytes) const override;

 private:
  bool isDirectoryLocked(const std::string& path) const { return directories_.count(path) != 0; }
  bool hasChildren(const std::string& directory) const;
  // 0 when a new entry may be made at the path, else the errno that forbids it.
  int errorForNewEntry(const std::string& path) const;
  bool fail(std::string_view action, const std::string& path, int errorNumber) const;

  Log& log_;
  mutable std::mutex mutex_;
  struct StoredFile {
    std::string bytes;
    std::int64_t modified = 0;  // the write's number: a logical clock
  };
  std::map<std::string, StoredFile> files_;
  std::int64_t writes_ = 0;
  std::set<std::string> directories_{"", "/"};
  std::size_t usedBytes_ = 0;
  std::optional<std::size_t> capacity_;
  bool readOnly_ = false;
};

}  // namespace engine
