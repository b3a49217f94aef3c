#include "engine/platform/posix_file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "temporary_directory.h"
#include "unprivileged_child.h"

namespace engine {
namespace {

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
  EXPECT_FALSE(files_.writeFileAtomic(folder_ / "busy", "refused by rename"));
  EXPECT_EQ(everyEntryIn(folder_.path()), (std::vector<std::string>{"busy", "preferences"}));
  EXPECT_EQ(files_.readFile(folder_ / "preferences"), "two");
}

TEST_F(PosixFileSystemTest, ReadOnlyFolderRefusesChangesAndKeepsTheOldFile) {
  ASSERT_TRUE(files_.writeFileAtomic(folder_ / "preferences", "old"));
  ASSERT_EQ(chmod(folder_.path().c_str(), 0555), 0);
  const std::string path = folder_ / "preferences";
  const bool passed = testing::passesAsUnprivilegedUser([&] {
    Log log(16, false);
    PosixFileSystem files(log);
    const bool refused =
        !files.writeFileAtomic(path, "new") && !files.remove(path) && !files.createDirectories(folder_ / "sub");
    return refused && log.recent().size() == 3 && log.contains("cannot write " + path + ": Permission denied") &&
           files.readFile(path) == "old" && everyEntryIn(folder_.path()) == std::vector<std::string>{"preferences"};
  });
  chmod(folder_.path().c_str(), 0700);
  EXPECT_TRUE(passed);
}

TEST_F(PosixFileSystemTest, RefusesPathsTheSystemWouldCutShort) {
  const std::string withNul = folder_ / std::string("a\0b", 3);
  EXPECT_FALSE(files_.writeFileAtomic(withNul, "x"));
  EXPECT_FALSE(files_.readFile(""));
  EXPECT_EQ(log_.recent().size(), 2u);
  EXPECT_TRUE(log_.contains("Invalid argument"));
  EXPECT_EQ(everyEntryIn(folder_.path()), std::vector<std::string>{});
}

}  // namespace
}  // namespace engine
