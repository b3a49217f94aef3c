/*
 * Checks where the application's data folder is placed and what is reported when it cannot be
 * used. The environment is passed in as a lookup function and the disk as a file system object, so
 * most cases run in memory without touching the real ones. Problems come back as a path with its
 * writable flag off and a log line. The last two tests use a real temporary folder and the process
 * environment.
 */
#include "engine/platform/data_directory.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/platform/memory_file_system.h"
#include "engine/platform/posix_file_system.h"
#include "temporary_directory.h"

namespace engine {
namespace {

EnvironmentLookup environmentOf(const std::map<std::string, std::string>& variables) {
  // The map is captured by value, so the lookup stays valid after a temporary map passed in is
  // gone. A variable set to an empty text is still found, unlike one that is missing.
  return [variables](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(DataDirectory, ChoosesOverrideThenXdgThenHomeAndCreatesTheFolder) {
  struct Case {
    const char* what;
    std::optional<std::string> overridePath;
    std::map<std::string, std::string> environment;
    std::string expected;
    bool writable;
    const char* logged;  // a fragment of the one expected log line, or null for none
  };
  // An override is used as it stands, while the other bases get a folder added. It also needs an
  // existing parent, so a mistyped path is not created, whereas missing folders under /xdg/share
  // are. The trailing slash there must not be doubled in the result.
  const Case cases[] = {
      {"override", "/home/user/mine", {{"XDG_DATA_HOME", "/xdg"}}, "/home/user/mine", true, nullptr},
      {"override with a missing parent",
       "/home/nobody/typo/data",
       {},
       "/home/nobody/typo/data",
       false,
       "the parent of /home/nobody/typo/data does not exist"},
      {"empty override", "", {{"HOME", "/home/user"}}, "/home/user/.local/share/vistora", true, nullptr},
      {"xdg",
       std::nullopt,
       {{"XDG_DATA_HOME", "/xdg/share/"}, {"HOME", "/home/user"}},
       "/xdg/share/vistora",
       true,
       nullptr},
      {"relative xdg is ignored",
       std::nullopt,
       {{"XDG_DATA_HOME", "share"}, {"HOME", "/home/user"}},
       "/home/user/.local/share/vistora",
       true,
       nullptr},
      {"empty xdg is ignored",
       std::nullopt,
       {{"XDG_DATA_HOME", ""}, {"HOME", "/home/user"}},
       "/home/user/.local/share/vistora",
       true,
       nullptr},
      {"nothing set", std::nullopt, {}, "vistora-data", true, "neither XDG_DATA_HOME nor HOME"},
  };
  for (const Case& c : cases) {
    Log log(16, false);
    MemoryFileSystem files(log);
    // The only folder that exists at first; overrides and HOME are judged against it.
    files.createDirectories("/home/user");
    const DataDirectory result = resolveDataDirectory(files, log, c.overridePath, environmentOf(c.environment));
    EXPECT_EQ(result.path, c.expected) << c.what;
    EXPECT_EQ(result.writable, c.writable) << c.what;
    // The folder exists exactly when it is reported writable, so a refused path must not be left
    // half made.
    EXPECT_EQ(files.isDirectory(c.expected), c.writable) << c.what;
    // Counting the lines also catches extra messages, which a search for the fragment would miss.
    EXPECT_EQ(log.recent().size(), c.logged ? 1u : 0u) << c.what;
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
    if (c.writable) {
      EXPECT_EQ(files.list(c.expected), std::vector<std::string>{}) << c.what << ": probe left behind";
    }
  }
}

TEST(DataDirectory, ReadOnlyDiskIsReportedAndTheAppRunsOn) {
  // An existing folder fails at the writing test and a missing one at its creation, so the two
  // runs expect different messages.
  for (const bool folderExists : {true, false}) {
    Log log(16, false);
    MemoryFileSystem files(log);
    files.createDirectories("/home/user/.local/share");
    if (folderExists) files.createDirectories("/home/user/.local/share/vistora");
    // Set only after the folders are made, since creating them needs a writable disk.
    files.setReadOnly(true);
    const DataDirectory result =
        resolveDataDirectory(files, log, std::nullopt, environmentOf({{"HOME", "/home/user"}}));
    // The path is still given, so the caller can name the folder that failed.
    EXPECT_EQ(result.path, "/home/user/.local/share/vistora");
    EXPECT_FALSE(result.writable);
    EXPECT_TRUE(log.contains("Read-only file system"));
    EXPECT_TRUE(log.contains(folderExists ? "is not writable" : "cannot create /home/user/.local/share/vistora"));
  }
}

TEST(DataDirectory, CreatesARealFolderWithItsParents) {
  // A new empty folder as HOME, so .local and share have to be created on the way.
  testing::TemporaryDirectory home;
  Log log(16, false);
  PosixFileSystem files(log);
  const DataDirectory result = resolveDataDirectory(files, log, std::nullopt, environmentOf({{"HOME", home.path()}}));
  EXPECT_EQ(result.path, home.path() + "/.local/share/vistora");
  EXPECT_TRUE(result.writable);
  EXPECT_TRUE(files.isDirectory(result.path));
  EXPECT_TRUE(log.recent().empty());
}

TEST(DataDirectory, ProcessEnvironmentReadsRealVariables) {
  ASSERT_EQ(setenv("VISTORA_PLATFORM_TEST", "value", 1), 0);
  const EnvironmentLookup environment = processEnvironment();
  EXPECT_EQ(environment("VISTORA_PLATFORM_TEST"), "value");
  // The lookup made earlier must see this: variables are read when asked for, not when the lookup
  // is created.
  unsetenv("VISTORA_PLATFORM_TEST");
  EXPECT_EQ(environment("VISTORA_PLATFORM_TEST"), std::nullopt);
}

}  // namespace
}  // namespace engine
