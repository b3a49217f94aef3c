/*
 * Covers what depends on a real POSIX system: temporary files left by atomic writes, permissions,
 * special files and paths that C strings cannot carry. The fixture gives each test its own log and
 * temporary folder. Tests arrange the folder with direct system calls where the class offers none,
 * then compare the complete folder contents and the log with what is expected. Some cases need a
 * second process, either to act without privileges or to provide the id of one that has ended.
 */
#include "engine/platform/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "temporary_directory.h"
#include "unprivileged_child.h"

namespace engine {
namespace {

// Unlike list(), this shows dot files and subfolders as well, so a leftover temporary cannot go
// unnoticed. Directory order is unspecified, hence the sort.
std::vector<std::string> everyEntryIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class PosixFileSystemTest : public ::testing::Test {
 protected:
  Log log_{256, false};
  PosixFileSystem files_{log_};
  testing::TemporaryDirectory folder_;
};

TEST_F(PosixFileSystemTest, AtomicWritesLeaveNoTemporaryFilesBehind) {
  ASSERT_TRUE(files_.writeFileAtomic(folder_ / "preferences", "one"));
  ASSERT_TRUE(files_.writeFileAtomic(folder_ / "preferences", "two"));
  ASSERT_TRUE(files_.createDirectories(folder_ / "busy/inside"));
  // A file cannot be renamed over a folder, so this write fails at its last step, after the
  // temporary has been written. The listing below shows that it is cleaned up even then.
  EXPECT_FALSE(files_.writeFileAtomic(folder_ / "busy", "refused by rename"));
  EXPECT_EQ(everyEntryIn(folder_.path()), (std::vector<std::string>{"busy", "preferences"}));
  EXPECT_EQ(files_.readFile(folder_ / "preferences"), "two");
}

TEST_F(PosixFileSystemTest, ReadOnlyFolderRefusesChangesAndKeepsTheOldFile) {
  ASSERT_TRUE(files_.writeFileAtomic(folder_ / "preferences", "old"));
  // Without write permission on the folder, entries can be neither added, replaced nor removed,
  // although the file itself stays readable.
  ASSERT_EQ(chmod(folder_.path().c_str(), 0555), 0);
  const std::string path = folder_ / "preferences";
  // Root ignores permission bits, so the attempt has to run as an ordinary user to fail. It uses a
  // log of its own, so the count of three covers just these calls.
  const bool passed = testing::passesAsUnprivilegedUser([&] {
    Log log(16, false);
    PosixFileSystem files(log);
    const bool refused =
        !files.writeFileAtomic(path, "new") && !files.remove(path) && !files.createDirectories(folder_ / "sub");
    return refused && log.recent().size() == 3 && log.contains("cannot write " + path + ": Permission denied") &&
           files.readFile(path) == "old" && everyEntryIn(folder_.path()) == std::vector<std::string>{"preferences"};
  });
  // Permissions go back before the result is checked, since the folder cannot be emptied while it
  // is read-only.
  chmod(folder_.path().c_str(), 0700);
  EXPECT_TRUE(passed);
}

TEST_F(PosixFileSystemTest, RefusesPathsTheSystemWouldCutShort) {
  // The explicit length keeps the NUL inside the name. Handed to the system as a C string, the
  // path would end there, and a file called "a" would be written instead.
  const std::string withNul = folder_ / std::string("a\0b", 3);
  EXPECT_FALSE(files_.writeFileAtomic(withNul, "x"));
  EXPECT_FALSE(files_.readFile(""));
  EXPECT_EQ(log_.recent().size(), 2u);
  EXPECT_TRUE(log_.contains("Invalid argument"));
  EXPECT_EQ(everyEntryIn(folder_.path()), std::vector<std::string>{});
}

// A FIFO without a writer would block a plain open() for ever; devices never end.
TEST_F(PosixFileSystemTest, ReadsOnlyRegularFilesAndNeverWaitsOnOthers) {
  struct Case {
    const char* name;
    std::function<int(const std::string&)> make;
    const char* reason;
  };
  // The links show that the check applies to what a path leads to, not to the link itself. Each
  // maker returns 0 on success, as the system calls do.
  const Case cases[] = {
      {"fifo", [](const std::string& p) { return mkfifo(p.c_str(), 0600); }, "not a regular file"},
      {"zero", [](const std::string& p) { return symlink("/dev/zero", p.c_str()); }, "not a regular file"},
      {"null", [](const std::string& p) { return symlink("/dev/null", p.c_str()); }, "not a regular file"},
      {"folder", [](const std::string& p) { return mkdir(p.c_str(), 0700); }, "Is a directory"},
  };
  for (const Case& c : cases) {
    const std::string path = folder_ / c.name;
    ASSERT_EQ(c.make(path), 0) << c.name;
    EXPECT_FALSE(files_.readFile(path)) << c.name;
    EXPECT_TRUE(log_.contains("cannot read " + path + ": " + c.reason)) << c.name;
  }
}

TEST_F(PosixFileSystemTest, StartRemovesTemporariesOnlyOfWritersThatAreGone) {
  const pid_t gone = fork();
  // The child leaves through _exit so that it does not run the exit handlers or flush the buffers
  // copied from the test process.
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  // Until it is waited for, an ended child remains as a zombie and its id still counts as
  // existing.
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string dead = std::to_string(gone), alive = std::to_string(getpid());
  const std::vector<std::string> kept = {
      ".preferences." + alive + "-0.tmp",  // a write of this process may be under way
      ".preferences.1-3.tmp",              // init never goes away
      ".preferences." + dead + "-x.tmp",   // not a name our writes use
      ".notes",
      "preferences",
  };
  for (const std::string& name : kept) ASSERT_TRUE(files_.writeFileAtomic(folder_ / name, "kept"));
  // The second name has an extra dot in its base, so the process id has to be found from the end
  // of the name, not after the first dot.
  for (const std::string& name : {".preferences." + dead + "-0.tmp", ".preferences.corrupt." + dead + "-12.tmp"})
    ASSERT_TRUE(files_.writeFileAtomic(folder_ / name, "half a write"));

  files_.removeStaleTemporaries(folder_.path());
  std::vector<std::string> expected = kept;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(everyEntryIn(folder_.path()), expected);
  EXPECT_TRUE(log_.contains("removed 2 temporary files of interrupted writes in " + folder_.path()));
  files_.removeStaleTemporaries(folder_ / "not made yet");
  // The one line is the removal message, so neither the writes above nor the missing folder logged
  // anything.
  EXPECT_EQ(log_.recent().size(), 1u) << "a missing folder is not a failure";
}

}  // namespace
}  // namespace engine
