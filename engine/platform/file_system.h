#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/byte_source.h"
#include "engine/platform/file_limits.h"

namespace engine {

// Files and folders of the app's data directory. Paths use '/'. Every failure gives a
// plain false or empty result and one log line naming the path and the reason.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual bool exists(const std::string& path) const = 0;
  virtual bool isDirectory(const std::string& path) const = 0;
  // Creates the folder and any missing parents; true when it exists afterwards.
  virtual bool createDirectories(const std::string& path) = 0;
  // Names of the regular files in a folder, sorted by byte value. Hidden names (a leading
  // '.') are left out; among them are the leftovers of interrupted atomic writes.
  virtual std::optional<std::vector<std::string>> list(const std::string& directory) const = 0;
  // When a regular file's bytes last changed, in nanoseconds of an arbitrary
  // epoch: a rewrite gives a later value, a rename keeps it. Empty when the
  // path is no regular file. Coarse on some disks (a few milliseconds).
  virtual std::optional<std::int64_t> modificationTime(const std::string& path) const = 0;
  // The whole file, as bytes. Anything but a regular file of at most maxBytes is refused.
  std::optional<std::string> readFile(const std::string& path, std::size_t maxBytes = kAnyFileLimit) const {
    return readUpTo(path, maxBytes);
  }
  // The same file read in chunks, for files too large to hold whole as well as decoded;
  // refused as readFile refuses it.
  std::unique_ptr<ByteSource> openFile(const std::string& path, std::size_t maxBytes = kAnyFileLimit) const {
    return openUpTo(path, maxBytes);
  }
  // Replaces the file so that a reader, or the file after a crash, shows either the old
  // or the new bytes, never a mix. On failure the old file is left untouched.
  virtual bool writeFileAtomic(const std::string& path, std::string_view bytes) = 0;
  // A file or an empty folder.
  virtual bool remove(const std::string& path) = 0;
  // Replaces an existing file at the destination.
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  // Deletes what interrupted atomic writes of processes that are gone left in the folder.
  virtual void removeStaleTemporaries(const std::string& directory) = 0;

 protected:
  virtual std::optional<std::string> readUpTo(const std::string& path, std::size_t maxBytes) const = 0;
  // Where the files are in memory anyway, a copy read from memory.
  virtual std::unique_ptr<ByteSource> openUpTo(const std::string& path, std::size_t maxBytes) const;
};

}  // namespace engine
