/*
 * Exercises the faults the in-memory file system can be told to simulate: a read-only disk and a
 * full one. Each test starts from one folder with a ten-byte file, switches a fault on, and checks
 * that changes are refused while the old contents stay readable.
 */
#include "engine/platform/memory_file_system.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class MemoryFileSystemTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running on a half-built tree.
  void SetUp() override {
    ASSERT_TRUE(files_.createDirectories("/data"));
    ASSERT_TRUE(files_.writeFileAtomic("/data/kept", "0123456789"));
  }
  Log log_{256, false};
  MemoryFileSystem files_{log_};
};

TEST_F(MemoryFileSystemTest, ReadOnlyRefusesEveryChangeButStillReads) {
  files_.setReadOnly(true);
  EXPECT_FALSE(files_.writeFileAtomic("/data/kept", "changed"));
  EXPECT_FALSE(files_.writeFileAtomic("/data/new", "x"));
  EXPECT_FALSE(files_.createDirectories("/data/sub"));
  EXPECT_FALSE(files_.remove("/data/kept"));
  EXPECT_FALSE(files_.rename("/data/kept", "/data/moved"));
  // One line for each refused call and none from the setup, which ran before the switch.
  EXPECT_EQ(log_.recent().size(), 5u);
  for (const std::string& line : log_.recent())
    EXPECT_NE(line.find("Read-only file system"), std::string::npos) << line;
  EXPECT_EQ(files_.readFile("/data/kept"), "0123456789");
  // The refused write and rename have left no trace in the folder.
  EXPECT_EQ(files_.list("/data"), std::vector<std::string>{"kept"});

  files_.setReadOnly(false);
  EXPECT_TRUE(files_.writeFileAtomic("/data/kept", "changed"));
}

TEST_F(MemoryFileSystemTest, FullDiskRefusesWritesAndKeepsTheOldBytes) {
  files_.setCapacity(25);                                             // 10 used
  EXPECT_TRUE(files_.writeFileAtomic("/data/other", "12345"));        // old and new fit side by side
  // Replacing a file needs room for both versions at once, as an atomic write on a real disk does,
  // so the 11 new bytes count on top of the 10 old ones.
  EXPECT_FALSE(files_.writeFileAtomic("/data/kept", "0123456789+"));  // 15 + 11 would not
  EXPECT_TRUE(log_.contains("cannot write /data/kept: No space left on device"));
  EXPECT_EQ(files_.readFile("/data/kept"), "0123456789");

  // With the other file gone, 10 + 11 = 21 bytes fit into 25 and the same write succeeds.
  ASSERT_TRUE(files_.remove("/data/other"));
  EXPECT_TRUE(files_.writeFileAtomic("/data/kept", "0123456789+"));
}

}  // namespace
}  // namespace engine
