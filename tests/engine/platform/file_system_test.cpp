/*
 * Holds the disk-backed and the in-memory file system to one set of expectations, so that tests
 * using the memory version can stand in for the real one. The fixture is a template over a small
 * setup type that supplies a file system and an existing root folder, and each test body runs once
 * per setup. Tests build paths below that root with at(), act through the FileSystem interface and
 * then look at the results and the log. Failures are part of the contract: a failed call returns
 * an empty or false result and writes one line with the path and the reason.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/platform/memory_file_system.h"
#include "engine/platform/posix_file_system.h"
#include "temporary_directory.h"

namespace engine {
namespace {

// The same behaviour is asked of the real and the in-memory file system.
struct PosixImplementation {
  // Members are initialised in the order they are declared, so folder must stay ahead of root,
  // which reads its path. Both setups need the members files and root, since the fixture uses them
  // by name.
  explicit PosixImplementation(Log& log) : files(log), root(folder.path()) {}
  testing::TemporaryDirectory folder;
  PosixFileSystem files;
  std::string root;
};

struct MemoryImplementation {
  // The root has to exist first, because writing into a missing folder fails. Its default
  // initialiser has already run when this body starts.
  explicit MemoryImplementation(Log& log) : files(log) { files.createDirectories(root); }
  MemoryFileSystem files;
  std::string root = "/home/user/data";
};

template <typename Implementation>
class FileSystemContract : public ::testing::Test {
 protected:
  // Returning the base type keeps the tests to what both implementations share.
  FileSystem& files() { return setup_.files; }
  std::string at(const std::string& name) const { return setup_.root + "/" + name; }
  // An empty log gives an empty string, so a search in it fails the expectation instead of reading
  // past the end.
  std::string lastLogLine() const {
    const auto lines = log_.recent(1);
    return lines.empty() ? std::string() : lines.front();
  }

  // The log is declared before the setup because the file system is constructed with it; swapping
  // the two would hand over an object that does not exist yet.
  Log log_{256, false};
  Implementation setup_{log_};
};

using Implementations = ::testing::Types<PosixImplementation, MemoryImplementation>;
// Inside the typed tests the fixture is a dependent base class, which is why its members are
// reached through this->.
TYPED_TEST_SUITE(FileSystemContract, Implementations);

TYPED_TEST(FileSystemContract, WrittenBytesReadBackExactlyAndWritesReplace) {
  // The length is given because the bytes contain NULs; without it the string would end at the
  // first one and be empty.
  const std::string binary("\0\x01\xff\n\r\"text\"\0", 12);
  const std::string large(3 << 20, 'x');
  // All three go to the same path in this order, so the empty write must also clear the 12 bytes
  // before it, and the 3 MiB write must grow the file from nothing.
  for (const std::string& bytes : {binary, std::string(), large}) {
    ASSERT_TRUE(this->files().writeFileAtomic(this->at("file.bin"), bytes));
    EXPECT_EQ(this->files().readFile(this->at("file.bin")), bytes);
  }
  EXPECT_TRUE(this->log_.recent().empty());
}

TYPED_TEST(FileSystemContract, ExistenceOfFilesAndFolders) {
  ASSERT_TRUE(this->files().writeFileAtomic(this->at("photo.png"), "png"));
  ASSERT_TRUE(this->files().createDirectories(this->at("Vistora")));
  EXPECT_TRUE(this->files().exists(this->at("photo.png")));
  EXPECT_FALSE(this->files().isDirectory(this->at("photo.png")));
  EXPECT_TRUE(this->files().exists(this->at("Vistora")));
  // A trailing slash on a folder path is accepted.
  EXPECT_TRUE(this->files().isDirectory(this->at("Vistora/")));
  EXPECT_FALSE(this->files().exists(this->at("missing")));
  EXPECT_FALSE(this->files().isDirectory(this->at("missing/deeper")));
  EXPECT_TRUE(this->log_.recent().empty()) << "absence is no failure";
}

TYPED_TEST(FileSystemContract, CreatesNestedFoldersOnceAndRefusesAFileInTheWay) {
  EXPECT_TRUE(this->files().createDirectories(this->at("a/b/c")));
  // Repeating the call succeeds, so callers need not check for the folder first.
  EXPECT_TRUE(this->files().createDirectories(this->at("a/b/c")));
  EXPECT_TRUE(this->files().isDirectory(this->at("a/b")));

  ASSERT_TRUE(this->files().writeFileAtomic(this->at("plain"), "x"));
  // A regular file cannot serve as a parent folder. The logged path is the one asked for, not the
  // file in the way.
  EXPECT_FALSE(this->files().createDirectories(this->at("plain/sub")));
  EXPECT_NE(this->lastLogLine().find("cannot create folder " + this->at("plain/sub")), std::string::npos);
}

TYPED_TEST(FileSystemContract, ListsVisibleRegularFilesSorted) {
  for (const char* name : {"Photo0b.png", "Photo0a.png", "B", "a", ".hidden"})
    ASSERT_TRUE(this->files().writeFileAtomic(this->at(name), name));
  ASSERT_TRUE(this->files().createDirectories(this->at("folder")));
  ASSERT_TRUE(this->files().writeFileAtomic(this->at("folder/inner"), "x"));
  // Sorting goes by byte value, so capitals come before small letters and "B" precedes "a". The
  // dot file and the subfolder are left out, and names come without their folder.
  EXPECT_EQ(this->files().list(this->setup_.root), (std::vector<std::string>{"B", "Photo0a.png", "Photo0b.png", "a"}));
  EXPECT_EQ(this->files().list(this->at("folder")), std::vector<std::string>{"inner"});
}

TYPED_TEST(FileSystemContract, FailuresGiveEmptyResultsAndOneLogLineWithPathAndReason) {
  // Each attempt turns its own result type into one flag, so optionals and booleans fit in the
  // same table.
  struct Case {
    const char* what;
    std::function<bool(FileSystem&)> attempt;  // true when the call reported failure
    std::string path;
    const char* reason;
  };
  ASSERT_TRUE(this->files().createDirectories(this->at("full/inner")));
  ASSERT_TRUE(this->files().writeFileAtomic(this->at("ten"), "0123456789"));
  // The cap is inclusive: ten bytes pass a limit of 10, and the first case below fails with 9.
  ASSERT_EQ(this->files().readFile(this->at("ten"), 10), "0123456789");
  // Apart from the size limit, the reasons are the system's own error texts, which the in-memory
  // version has to reproduce word for word. A failed rename is logged under the destination path,
  // unlike the other cases, which name the path they were given.
  const std::vector<Case> cases = {
      {"read past the cap", [&](FileSystem& f) { return !f.readFile(this->at("ten"), 9); }, this->at("ten"),
       "larger than 9 bytes"},
      {"read a missing file", [&](FileSystem& f) { return !f.readFile(this->at("nope")); }, this->at("nope"),
       "No such file or directory"},
      {"read a folder", [&](FileSystem& f) { return !f.readFile(this->at("full")); }, this->at("full"),
       "Is a directory"},
      {"list a missing folder", [&](FileSystem& f) { return !f.list(this->at("nope")); }, this->at("nope"),
       "No such file or directory"},
      {"write into a missing folder", [&](FileSystem& f) { return !f.writeFileAtomic(this->at("nope/x"), "x"); },
       this->at("nope/x"), "No such file or directory"},
      {"write over a folder", [&](FileSystem& f) { return !f.writeFileAtomic(this->at("full"), "x"); },
       this->at("full"), "Is a directory"},
      {"remove a missing file", [&](FileSystem& f) { return !f.remove(this->at("nope")); }, this->at("nope"),
       "No such file or directory"},
      {"remove a folder with contents", [&](FileSystem& f) { return !f.remove(this->at("full")); }, this->at("full"),
       "Directory not empty"},
      {"rename a missing file", [&](FileSystem& f) { return !f.rename(this->at("nope"), this->at("other")); },
       this->at("other"), "No such file or directory"},
  };
  for (const Case& c : cases) {
    // Counting before and after catches a failure that is logged twice as well as one that is
    // silent.
    const std::size_t linesBefore = this->log_.recent().size();
    EXPECT_TRUE(c.attempt(this->files())) << c.what;
    EXPECT_EQ(this->log_.recent().size(), linesBefore + 1) << c.what;
    EXPECT_NE(this->lastLogLine().find(c.path), std::string::npos) << c.what << ": " << this->lastLogLine();
    EXPECT_NE(this->lastLogLine().find(c.reason), std::string::npos) << c.what << ": " << this->lastLogLine();
  }
}

TYPED_TEST(FileSystemContract, RemovesFilesAndEmptyFoldersAndRenamesOverExistingFiles) {
  ASSERT_TRUE(this->files().writeFileAtomic(this->at("old"), "old"));
  ASSERT_TRUE(this->files().writeFileAtomic(this->at("new"), "new"));
  // The target already exists and is replaced without being removed first.
  EXPECT_TRUE(this->files().rename(this->at("new"), this->at("old")));
  EXPECT_EQ(this->files().readFile(this->at("old")), "new");
  EXPECT_FALSE(this->files().exists(this->at("new")));

  ASSERT_TRUE(this->files().createDirectories(this->at("empty")));
  EXPECT_TRUE(this->files().remove(this->at("empty")));
  EXPECT_TRUE(this->files().remove(this->at("old")));
  // An existing folder with nothing in it lists as an empty vector, which is distinct from the
  // empty optional for a missing folder.
  EXPECT_EQ(this->files().list(this->setup_.root), std::vector<std::string>{});
}

TYPED_TEST(FileSystemContract, RenamesFoldersWithTheirContents) {
  ASSERT_TRUE(this->files().createDirectories(this->at("from/sub")));
  ASSERT_TRUE(this->files().writeFileAtomic(this->at("from/sub/file"), "bytes"));
  // The whole subtree moves, so a file two levels down is found under the new name with its bytes
  // intact.
  EXPECT_TRUE(this->files().rename(this->at("from"), this->at("to")));
  EXPECT_EQ(this->files().readFile(this->at("to/sub/file")), "bytes");
  EXPECT_FALSE(this->files().exists(this->at("from")));
}

// What the photo cache keys decoded photos by, beside the path.
TYPED_TEST(FileSystemContract, ARewriteMovesTheModificationTimeAndARenameKeepsIt) {
  // The local reference hides the fixture method of the same name for the rest of this test.
  FileSystem& files = this->files();
  ASSERT_TRUE(files.writeFileAtomic(this->at("photo"), "first"));
  std::optional<std::int64_t> first = files.modificationTime(this->at("photo"));
  ASSERT_TRUE(first);
  // Some disks keep times to a few milliseconds only.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(files.writeFileAtomic(this->at("photo"), "second"));
  std::optional<std::int64_t> second = files.modificationTime(this->at("photo"));
  ASSERT_TRUE(second);
  EXPECT_GT(*second, *first);
  ASSERT_TRUE(files.rename(this->at("photo"), this->at("renamed")));
  // Comparing against the optional also fails if the renamed file has no time at all.
  EXPECT_EQ(files.modificationTime(this->at("renamed")), second);
  ASSERT_TRUE(files.createDirectories(this->at("folder")));
  // The old name is gone after the rename, a folder has no time to give here, and the last path
  // lacks even its parent.
  for (const char* none : {"photo", "folder", "missing/x"})
    EXPECT_FALSE(files.modificationTime(this->at(none))) << none;
}

}  // namespace
}  // namespace engine
