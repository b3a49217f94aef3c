/*
 * Finds the user's pictures folder, checks where a file really lies, copies a picture into a
 * folder and lists the pictures in one. A copy is first written under a temporary name in the
 * target folder and synced, and only then given its final name by a step that fails when the name
 * is taken. Names are tried in order until one is free or already holds the same bytes.
 */
#include "hosts/desktop/native/picture_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/file_limits.h"
#include "engine/platform/regular_file.h"

namespace hosts {
namespace {

namespace fs = std::filesystem;

constexpr int kMostNameTries = 1000;

std::optional<std::string> readWhole(const std::string& path) {
  return engine::readRegularFile(path, engine::kPictureFileLimit).bytes;
}

// write may take fewer bytes than asked: if 6 of 10 go out, the next round starts at offset 6 with
// 4 left. A call interrupted by a signal is simply repeated.
bool writeAndSync(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    done += static_cast<std::size_t>(wrote);
  }
  // Synced before the file gets its final name, so a crash does not leave that name on contents
  // that never reached the disk.
  return ::fsync(fd) == 0;
}

// Moves the finished temporary file to `target` unless something is there.
// Where the file system has no such rename, a hard link does the same.
bool placeWithoutReplacing(const std::string& temporary, const std::string& target) {
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only these two errors mean that the rename is unsupported. With any other, errno is left for
  // the caller, which reads EEXIST as a name already taken.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // link also fails with EEXIST when the target exists. On success the file has two names for a
  // moment, until the temporary one is removed.
  if (::link(temporary.c_str(), target.c_str()) != 0) return false;
  ::unlink(temporary.c_str());
  return true;
}

// For "cat.png", number 1 gives "cat.png" and number 2 gives "cat-2.png".
std::string numberedName(const fs::path& name, int number) {
  if (number == 1) return name.string();
  return name.stem().string() + "-" + std::to_string(number) + name.extension().string();
}

bool isPictureName(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

// Whether two absolute paths name one folder, spelt alike but for "." and slashes.
bool sameFolderName(const std::string& a, const std::string& b) {
  // The empty part appended to each path ends it in a slash, so "/home/u" and "/home/u/" compare
  // equal. The disk is not read, so links are not followed.
  return (fs::path(a) / "").lexically_normal() == (fs::path(b) / "").lexically_normal();
}

}  // namespace

std::string userPicturesFolder(CommandRunner& runner, const engine::EnvironmentLookup& environment) {
  std::string home = environment("HOME").value_or("");
  std::string output;
  if (runner.run({"xdg-user-dir", "PICTURES"}, &output) == 0) {
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    // Without a user-dirs.dirs entry xdg-user-dir answers the home folder
    // itself; listing or copying there would scatter files through it.
    bool isHome = !home.empty() && sameFolderName(output, home);
    // A relative or empty answer falls through to the default below, as a failed command does.
    if (!output.empty() && output.front() == '/' && !isHome && output != "/") return output;
  }
  // XDG's own default for the pictures folder.
  return home.empty() || home == "/" ? std::string() : home + "/Pictures";
}

bool isRegularFile(const std::string& path) {
  std::error_code error;
  // The overload with an error code answers false for a missing or unreachable path instead of
  // throwing.
  return fs::is_regular_file(path, error);
}

bool isFileInside(const std::string& path, const std::string& folder) {
  std::error_code error;
  if (path.empty() || folder.empty() || !fs::is_regular_file(path, error)) return false;
  fs::path file = fs::canonical(path, error);
  if (error) return false;
  fs::path root = fs::canonical(folder, error);
  if (error) return false;
  // Compared part by part, not as text: "/pics/a.png" lies in "/pics", while "/pics2/a.png" does
  // not, although its text begins the same way.
  auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  return rootEnd == root.end() && fileAt != file.end();
}

std::optional<std::string> copyWithoutOverwriting(const std::string& source, const std::string& folder,
                                                  engine::Log& log) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    log.warning("desktop: cannot copy " + source + " into " + folder + ": " + why);
    return std::nullopt;
  };
  // Read before the folder is made, so an unreadable source leaves no new folder behind.
  std::optional<std::string> bytes = readWhole(source);
  if (!bytes) return fail("it cannot be read");
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) return fail(error.message());

  // It has to be in the target folder, because neither rename nor link works across file systems.
  std::string temporary = folder + "/.vistora-copy-XXXXXX";
  // mkstemp replaces the X's in the string's own buffer, so `temporary` holds the real name
  // afterwards.
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return fail(std::strerror(errno));
  bool written = writeAndSync(fd, *bytes);
  ::close(fd);
  if (!written) {
    ::unlink(temporary.c_str());
    return fail("writing failed");
  }
  // Pictures are for the user to see and share, as any other of theirs.
  ::chmod(temporary.c_str(), 0644);

  fs::path name = fs::path(source).filename();
  for (int number = 1; number <= kMostNameTries; ++number) {
    std::string target = folder + "/" + numberedName(name, number);
    if (fs::exists(target, error)) {
      // Returning the existing file keeps repeated copies of one picture from piling up as "-2",
      // "-3" and so on.
      if (readWhole(target) == bytes) {
        ::unlink(temporary.c_str());
        return target;
      }
      continue;
    }
    if (placeWithoutReplacing(temporary, target)) return target;
    // EEXIST here means that the name was taken after the check above; the next number is tried.
    if (errno != EEXIST) {
      // The reason is taken before unlink, which may change errno.
      std::string why = std::strerror(errno);
      ::unlink(temporary.c_str());
      return fail(why);
    }
  }
  ::unlink(temporary.c_str());
  return fail("every free name is taken");
}

std::vector<std::string> picturesNewestFirst(const std::string& folder) {
  struct Picture {
    fs::file_time_type changed;
    std::string path;
  };
  std::vector<Picture> pictures;
  std::error_code error;
  // A folder that cannot be opened gives an iterator already at its end, so the result is empty.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    std::error_code entryError;
    if (!entry.is_regular_file(entryError) || !isPictureName(entry.path())) continue;
    if (entry.path().filename().string().front() == '.') continue;
    pictures.push_back({entry.last_write_time(entryError), entry.path().string()});
  }
  std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
    // Files with equal times are ordered by path, last first, so the list does not depend on the
    // order of the directory.
    return a.changed != b.changed ? a.changed > b.changed : a.path > b.path;
  });
  std::vector<std::string> paths;
  for (auto& picture : pictures) paths.push_back(std::move(picture.path));
  return paths;
}

}  // namespace hosts
