/*
 * Imitates a disk with a sorted map of files and a set of folder paths, linked only by their path
 * prefixes. Public methods that touch this state take the one mutex and normalise their paths
 * before looking anything up. The private helpers expect the mutex to be held already, since it is
 * not recursive. Failures go through fail() with the errno a real disk would give, and are found
 * before files, folders or the byte count change, except that createDirectories may leave the
 * parents it has made.
 */
#include "engine/platform/memory_file_system.h"

#include <cerrno>

#include "engine/platform/file_failure.h"

namespace engine {
namespace {

// "a//" becomes "a", but "/" stays. Doubled slashes inside a path are kept, so "a//b" and "a/b"
// are different keys.
std::string normalized(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// "a/b" gives "a", "/a" gives "/", and a bare name gives "", the current folder.
std::string parentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// What a path inside the folder starts with.
std::string childPrefix(const std::string& directory) {
  if (directory.empty()) return "";
  return directory == "/" ? "/" : directory + "/";
}

// True at any depth, not just for direct children. The slash at the end of the prefix keeps
// "/data2/x" out of "/data", and a folder is not its own child. The current folder "" holds each
// path that does not start with '/'.
bool isChildOf(const std::string& path, const std::string& directory) {
  if (directory.empty()) return !path.empty() && path.front() != '/';
  const std::string prefix = childPrefix(directory);
  return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

void MemoryFileSystem::setReadOnly(bool readOnly) {
  std::lock_guard lock(mutex_);
  readOnly_ = readOnly;
}

// Files already held stay even when they exceed a new, smaller limit; it is checked on the next
// write.
void MemoryFileSystem::setCapacity(std::optional<std::size_t> bytes) {
  std::lock_guard lock(mutex_);
  capacity_ = bytes;
}

// Returns false so that callers can log and return in one statement.
bool MemoryFileSystem::fail(std::string_view action, const std::string& path, int errorNumber) const {
  logFileFailure(log_, action, path, errorNumber);
  return false;
}

bool MemoryFileSystem::hasChildren(const std::string& directory) const {
  for (const auto& [file, bytes] : files_)
    if (isChildOf(file, directory)) return true;
  for (const std::string& folder : directories_)
    if (folder != directory && isChildOf(folder, directory)) return true;
  return false;
}

// A missing parent, or one that is a file, is reported ahead of the read-only state. An entry
// already at the path is not looked at; callers check for that themselves.
int MemoryFileSystem::errorForNewEntry(const std::string& path) const {
  const std::string parent = parentOf(path);
  if (files_.count(parent)) return ENOTDIR;
  if (!isDirectoryLocked(parent)) return ENOENT;
  if (readOnly_) return EROFS;
  return 0;
}

bool MemoryFileSystem::exists(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const std::string key = normalized(path);
  return files_.count(key) || isDirectoryLocked(key);
}

bool MemoryFileSystem::isDirectory(const std::string& path) const {
  std::lock_guard lock(mutex_);
  return isDirectoryLocked(normalized(path));
}

bool MemoryFileSystem::createDirectories(const std::string& path) {
  std::lock_guard lock(mutex_);
  const std::string target = normalized(path);
  // Visits each prefix in turn: "a/b/c" makes "a", then "a/b", then the whole path, where find
  // returns npos. Starting at 1 skips the slash of an absolute path. Read-only matters only once a
  // folder is really missing.
  for (std::size_t end = target.find('/', 1);; end = target.find('/', end + 1)) {
    const std::string prefix = normalized(target.substr(0, end));
    if (files_.count(prefix)) return fail("create folder", path, EEXIST);
    if (!isDirectoryLocked(prefix)) {
      if (readOnly_) return fail("create folder", path, EROFS);
      directories_.insert(prefix);
    }
    if (end == std::string::npos) return true;
  }
}

std::optional<std::vector<std::string>> MemoryFileSystem::list(const std::string& directory) const {
  std::lock_guard lock(mutex_);
  const std::string folder = normalized(directory);
  if (!isDirectoryLocked(folder)) {
    fail("list", directory, files_.count(folder) ? ENOTDIR : ENOENT);
    return std::nullopt;
  }
  std::vector<std::string> names;
  const std::size_t prefixLength = childPrefix(folder).size();
  for (const auto& [file, bytes] : files_) {
    if (!isChildOf(file, folder)) continue;
    // Never empty, because isChildOf demands more than the prefix, so front() below is valid. A
    // remaining slash means the file lies in a subfolder.
    std::string name = file.substr(prefixLength);
    if (name.find('/') == std::string::npos && name.front() != '.') names.push_back(std::move(name));
  }
  return names;  // the map keeps them sorted
}

std::optional<std::string> MemoryFileSystem::readUpTo(const std::string& path, std::size_t maxBytes) const {
  std::lock_guard lock(mutex_);
  const std::string key = normalized(path);
  const auto file = files_.find(key);
  // The size is checked before the bytes are copied; a file of exactly maxBytes is still read.
  if (file != files_.end() && file->second.bytes.size() > maxBytes) {
    logFileRefusal(log_, "read", path, "larger than " + std::to_string(maxBytes) + " bytes");
    return std::nullopt;
  }
  if (file != files_.end()) return file->second.bytes;
  fail("read", path, isDirectoryLocked(key) ? EISDIR : ENOENT);
  return std::nullopt;
}

bool MemoryFileSystem::writeFileAtomic(const std::string& path, std::string_view bytes) {
  std::lock_guard lock(mutex_);
  const std::string key = normalized(path);
  if (isDirectoryLocked(key)) return fail("write", path, EISDIR);
  if (const int error = errorForNewEntry(key)) return fail("write", path, error);
  // The old file still counts here. With a capacity of 100, replacing a 60-byte file by 50 bytes
  // needs 110 and fails.
  if (capacity_ && usedBytes_ + bytes.size() > *capacity_) return fail("write", path, ENOSPC);
  // Creates the entry if it is new, so it must come after the checks or a failed write would leave
  // an empty file. A new entry has no bytes and subtracts 0 from the count.
  StoredFile& file = files_[key];
  usedBytes_ = usedBytes_ - file.bytes.size() + bytes.size();
  file.bytes.assign(bytes);
  // Each write gets a higher number than the one before, so a rewrite with equal bytes still shows
  // as a change.
  file.modified = ++writes_;
  return true;
}

std::optional<std::int64_t> MemoryFileSystem::modificationTime(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto file = files_.find(normalized(path));
  if (file == files_.end()) return std::nullopt;
  return file->second.modified;
}

// Its atomic writes cannot be interrupted half-way.
void MemoryFileSystem::removeStaleTemporaries(const std::string&) {}

bool MemoryFileSystem::remove(const std::string& path) {
  std::lock_guard lock(mutex_);
  const std::string key = normalized(path);
  const auto file = files_.find(key);
  if (file == files_.end() && !isDirectoryLocked(key)) return fail("remove", path, ENOENT);
  if (readOnly_) return fail("remove", path, EROFS);
  if (file != files_.end()) {
    usedBytes_ -= file->second.bytes.size();
    files_.erase(file);
    return true;
  }
  // These two folders must always exist, as they are the parents of top-level entries.
  if (key.empty() || key == "/") return fail("remove", path, EBUSY);
  if (hasChildren(key)) return fail("remove", path, ENOTEMPTY);
  directories_.erase(key);
  return true;
}

bool MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  std::lock_guard lock(mutex_);
  const std::string source = normalized(from);
  const std::string target = normalized(to);
  const std::string action = "rename " + from + " to";
  const auto file = files_.find(source);
  const bool sourceIsFolder = isDirectoryLocked(source);
  if (file == files_.end() && !sourceIsFolder) return fail(action, to, ENOENT);
  // Renaming to the same path changes nothing, so it succeeds even when read-only.
  if (source == target) return true;
  if (const int error = errorForNewEntry(target)) return fail(action, to, error);
  if (file != files_.end()) {
    if (isDirectoryLocked(target)) return fail(action, to, EISDIR);
    // The old target has to go first: inserting a node under a key that is taken would leave the
    // map unchanged and lose the moved file.
    const auto replaced = files_.find(target);
    if (replaced != files_.end()) {
      usedBytes_ -= replaced->second.bytes.size();
      files_.erase(replaced);
    }
    // Moving the map node changes the key without copying the bytes and keeps the modification
    // number.
    auto node = files_.extract(file);
    node.key() = target;
    files_.insert(std::move(node));
    return true;
  }
  if (files_.count(target)) return fail(action, to, ENOTDIR);
  // A folder cannot move into itself: its contents would end up below a path that no longer
  // exists.
  if (isChildOf(target, source) || source.empty() || source == "/") return fail(action, to, EINVAL);
  if (isDirectoryLocked(target) && hasChildren(target)) return fail(action, to, ENOTEMPTY);
  // Move the folder and everything inside it.
  const auto moved = [&](const std::string& path) { return target + path.substr(source.size()); };
  std::map<std::string, StoredFile> files;
  // Keys of a map cannot be changed in place, so both containers are rebuilt. The byte count stays
  // right because no file is added or dropped.
  for (auto& [path, file] : files_) files.emplace(isChildOf(path, source) ? moved(path) : path, std::move(file));
  std::set<std::string> directories;
  for (const std::string& path : directories_)
    directories.insert(path == source || isChildOf(path, source) ? moved(path) : path);
  files_ = std::move(files);
  directories_ = std::move(directories);
  return true;
}

}  // namespace engine
