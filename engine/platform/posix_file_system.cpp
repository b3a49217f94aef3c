/*
 * Carries out file operations with POSIX calls and turns their errno values into one log line
 * each. Paths pass refuseUnusablePath before they reach the system. An atomic write goes to a
 * temporary file beside the target, which is flushed and renamed over it before the folder is
 * flushed too. The temporary's name carries the writer's process id, and removeStaleTemporaries
 * reads it back to tell leftovers from writes still under way.
 */
#include "engine/platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "engine/platform/file_failure.h"
#include "engine/platform/regular_file.h"

namespace engine {
namespace {

struct SplitPath {
  std::string directory;
  std::string name;
};

// "prefs" gives "." and "prefs", so the folder part can always be opened. "data/" gives an empty
// name, which writeFileAtomic refuses.
SplitPath splitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// 0 or the errno of the failed write.
int writeAll(int descriptor, std::string_view bytes) {
  // write() may take only part of the bytes, so the rest is offered again; a call interrupted by a
  // signal is simply repeated.
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Folders of some file systems cannot be flushed; their renames are as durable as they get.
bool flushUnsupported(int error) { return error == EINVAL || error == ENOTSUP || error == EROFS; }

// Unique per process and write, hidden from list(), and short enough for any file name:
// ".NAME.PID-COUNT.tmp".
std::string temporaryName(const std::string& name, unsigned count) {
  // With a 32-bit id and counter of at most 10 digits each, the longest name is 200 + 20 + 7 = 227
  // bytes, under the usual limit of 255.
  return "." + name.substr(0, 200) + "." + std::to_string(::getpid()) + "-" + std::to_string(count) + ".tmp";
}

// The inverse of temporaryName, giving the process id or nothing for a name of another shape. It
// searches from the right because NAME may itself hold dots and dashes: ".my.prefs.412-3.tmp"
// gives 412.
std::optional<pid_t> writerOfTemporary(std::string_view name) {
  constexpr std::string_view kEnding = ".tmp";
  if (name.size() < 2 || name.front() != '.' || !name.ends_with(kEnding)) return std::nullopt;
  name.remove_suffix(kEnding.size());
  const std::size_t dot = name.rfind('.');
  const std::size_t dash = name.rfind('-');
  // A dot at position 0 is the hiding dot, so NAME is absent.
  if (dot == 0 || dot == std::string_view::npos || dash == std::string_view::npos || dash < dot) return std::nullopt;
  // from_chars alone would accept a minus sign and stop quietly at the first character that is no
  // digit.
  auto allDigits = [](std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::string_view pid = name.substr(dot + 1, dash - dot - 1);
  if (!allDigits(pid) || !allDigits(name.substr(dash + 1))) return std::nullopt;
  pid_t writer = 0;
  if (std::from_chars(pid.data(), pid.data() + pid.size(), writer).ec != std::errc()) return std::nullopt;
  return writer;
}

// Only a process that no longer exists cannot finish its write; one of another user,
// which kill() may not probe, counts as alive.
bool processIsGone(pid_t process) { return process > 0 && ::kill(process, 0) != 0 && errno == ESRCH; }

// Follows symbolic links, so a link counts as what it points to and a dangling one as absent. The
// status is filled in only when the result is true.
bool statusOf(Log& log, const std::string& path, struct stat& status) {
  if (::stat(path.c_str(), &status) == 0) return true;
  // Absence is an answer, not a failure.
  if (errno != ENOENT && errno != ENOTDIR) logFileFailure(log, "examine", path, errno);
  return false;
}

}  // namespace

// Returns true when the path is refused. A path with a zero byte inside would be cut short by
// c_str() and name a different file.
bool PosixFileSystem::refuseUnusablePath(std::string_view action, const std::string& path) const {
  if (!path.empty() && path.find('\0') == std::string::npos) return false;
  logFileFailure(log_, action, path, EINVAL);
  return true;
}

bool PosixFileSystem::exists(const std::string& path) const {
  struct stat status {};
  return !refuseUnusablePath("examine", path) && statusOf(log_, path, status);
}

bool PosixFileSystem::isDirectory(const std::string& path) const {
  struct stat status {};
  return !refuseUnusablePath("examine", path) && statusOf(log_, path, status) && S_ISDIR(status.st_mode);
}

std::optional<std::int64_t> PosixFileSystem::modificationTime(const std::string& path) const {
  struct stat status {};
  if (refuseUnusablePath("examine", path) || !statusOf(log_, path, status) || !S_ISREG(status.st_mode))
    return std::nullopt;
  // The seconds are widened before multiplying; in 64 bits the nanoseconds last until the year
  // 2262.
  return std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
}

bool PosixFileSystem::createDirectories(const std::string& path) {
  if (refuseUnusablePath("create folder", path)) return false;
  if (isDirectory(path)) return true;
  // Makes "a", "a/b" and "a/b/c" in turn. Prefixes that end in a slash, as in "a//b" or "a/", were
  // already made without it and are skipped.
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string prefix = path.substr(0, end);
    if (!prefix.empty() && prefix.back() != '/' && ::mkdir(prefix.c_str(), 0777) != 0) {
      // Saved at once, because isDirectory below makes system calls that may overwrite errno.
      const int error = errno;
      // EEXIST is fine when a folder is there, whether it is an older parent or one another
      // process has just made.
      if (error != EEXIST || !isDirectory(prefix)) {
        logFileFailure(log_, "create folder", path, error);
        return false;
      }
    }
    if (end == std::string::npos) return true;
  }
}

std::optional<std::vector<std::string>> PosixFileSystem::list(const std::string& directory) const {
  if (refuseUnusablePath("list", directory)) return std::nullopt;
  DIR* folder = ::opendir(directory.c_str());
  if (!folder) {
    logFileFailure(log_, "list", directory, errno);
    return std::nullopt;
  }
  std::vector<std::string> names;
  int error = 0;
  for (;;) {
    // readdir returns null both at the end and on failure, and only errno tells them apart. It is
    // cleared each round because fstatat may have set it.
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (!entry) {
      error = errno;
      break;
    }
    struct stat status {};
    // An entry that vanishes between the two calls is skipped. Links are followed, so a link to a
    // regular file is listed.
    if (entry->d_name[0] != '.' && ::fstatat(::dirfd(folder), entry->d_name, &status, 0) == 0 &&
        S_ISREG(status.st_mode))
      names.emplace_back(entry->d_name);
  }
  ::closedir(folder);
  // A partly read folder counts as a failure, so callers do not mistake a short list for the
  // whole.
  if (error) {
    logFileFailure(log_, "list", directory, error);
    return std::nullopt;
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> PosixFileSystem::readUpTo(const std::string& path, std::size_t maxBytes) const {
  if (refuseUnusablePath("read", path)) return std::nullopt;
  RegularFileRead read = readRegularFile(path, maxBytes);
  if (!read.bytes) logFileRefusal(log_, "read", path, read.problem);
  return std::move(read.bytes);
}

std::unique_ptr<ByteSource> PosixFileSystem::openUpTo(const std::string& path, std::size_t maxBytes) const {
  if (refuseUnusablePath("read", path)) return nullptr;
  RegularFileOpen opened = openRegularFile(path, maxBytes);
  if (!opened.file) logFileRefusal(log_, "read", path, opened.problem);
  return std::move(opened.file);
}

bool PosixFileSystem::writeFileAtomic(const std::string& path, std::string_view bytes) {
  if (refuseUnusablePath("write", path)) return false;
  const SplitPath pieces = splitPath(path);
  if (pieces.name.empty() || pieces.name == "." || pieces.name == "..") {
    logFileFailure(log_, "write", path, EISDIR);
    return false;
  }
  // In the target's own folder, because rename() cannot move a file between file systems.
  const std::string temporary = pieces.directory + "/" + temporaryName(pieces.name, temporaryCount_++);
  // O_EXCL makes the call fail if the name is taken, so another file is not overwritten.
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    logFileFailure(log_, "write", path, errno);
    return false;
  }
  // Each step runs only if those before it succeeded, and the first error is the one reported.
  // Flushing has to precede the rename, or a crash could leave the new name on incomplete bytes.
  // An interrupted close is ignored, as the data has been flushed by then.
  int error = writeAll(descriptor, bytes);
  if (!error && ::fsync(descriptor) != 0) error = errno;
  if (::close(descriptor) != 0 && !error && errno != EINTR) error = errno;
  if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temporary.c_str());
    logFileFailure(log_, "write", path, error);
    return false;
  }
  return synchronizeDirectory(pieces.directory, path);
}

// Flushing a file does not save its folder entry, so the rename itself could be lost in a crash
// without this. The path serves only the log line.
bool PosixFileSystem::synchronizeDirectory(const std::string& directory, const std::string& path) const {
  const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = descriptor < 0 ? errno : 0;
  if (descriptor >= 0) {
    if (::fsync(descriptor) != 0) error = errno;
    ::close(descriptor);
  }
  if (!error || flushUnsupported(error)) return true;
  logFileFailure(log_, "flush the folder of", path, error);
  return false;
}

bool PosixFileSystem::remove(const std::string& path) {
  if (refuseUnusablePath("remove", path)) return false;
  if (::unlink(path.c_str()) == 0) return true;
  int error = errno;
  // unlink refuses folders (EISDIR on Linux, EPERM elsewhere); EPERM can also mean a
  // protected file, which rmdir then reports as ENOTDIR.
  if (error == EISDIR || error == EPERM) {
    if (::rmdir(path.c_str()) == 0) return true;
    // For a folder, the reason from rmdir, such as ENOTEMPTY, is the useful one. ENOTDIR means the
    // path is a file, so the error from unlink is kept.
    if (errno != ENOTDIR) error = errno;
  }
  logFileFailure(log_, "remove", path, error);
  return false;
}

void PosixFileSystem::removeStaleTemporaries(const std::string& directory) {
  if (refuseUnusablePath("clean", directory)) return;
  DIR* folder = ::opendir(directory.c_str());
  if (!folder) {
    // A folder that is not there yet has nothing to clean.
    if (errno != ENOENT) logFileFailure(log_, "clean", directory, errno);
    return;
  }
  int removed = 0;
  while (const dirent* entry = ::readdir(folder)) {
    const std::optional<pid_t> writer = writerOfTemporary(entry->d_name);
    struct stat status {};
    // Files of this process may belong to a write in progress. A leftover whose id now belongs to
    // another running process stays for a later cleaning. Links are not followed, so only real
    // files are removed.
    if (!writer || *writer == ::getpid() || !processIsGone(*writer) ||
        ::fstatat(::dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode))
      continue;
    if (::unlinkat(::dirfd(folder), entry->d_name, 0) == 0)
      ++removed;
    else
      logFileFailure(log_, "remove", directory + "/" + entry->d_name, errno);
  }
  ::closedir(folder);
  if (removed > 0)
    log_.info("file: removed " + std::to_string(removed) + " temporary files of interrupted writes in " + directory);
}

bool PosixFileSystem::rename(const std::string& from, const std::string& to) {
  if (refuseUnusablePath("rename", from) || refuseUnusablePath("rename to", to)) return false;
  // Replaces an existing file in one step, but fails with EXDEV between file systems; nothing is
  // copied instead.
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  logFileFailure(log_, "rename " + from + " to", to, errno);
  return false;
}

}  // namespace engine
