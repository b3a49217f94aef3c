/*
 * Forks a child that saves ever newer versions of a store to the real disk, kills it with SIGKILL
 * after a random delay, then loads the file in the parent. Whatever the moment of the kill, the
 * load has to give one complete version, no older than the one seen a round earlier. Each child
 * carries on from the version on disk, so the rounds build on one another through that file alone.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/platform/posix_file_system.h"
#include "engine/platform/preferences.h"
#include "temporary_directory.h"

namespace engine {
namespace {

// Every version of the store is recognisable from its number alone, so a mix of two
// versions cannot pass for either. Sizes vary up to 300 KB so that kills often land
// inside a write.
std::string textOf(int version) {
  // The product comes before the remainder: version 40 gives 316760 % 300000 = 16760, so 17760
  // letters.
  return std::string(1000 + static_cast<std::size_t>(version) * 7919 % 300000, static_cast<char>('a' + version % 26)) +
         "\n\"quoted\" " + std::to_string(version);
}

void storeVersion(Preferences& preferences, int version) {
  preferences.setInt("version", version);
  preferences.setFloat("half", static_cast<float>(version) * 0.5f);
  preferences.setString("text", textOf(version));
  if (version % 2)
    preferences.setInt("odd", version);
  else
    preferences.deleteKey("odd");
}

bool holdsVersion(const Preferences& preferences, int version) {
  // The key count catches a leftover or lost entry: version 3 has four keys, version 4 has no
  // "odd" and so three.
  return preferences.getInt("version") == version &&
         preferences.getFloat("half") == static_cast<float>(version) * 0.5f &&
         preferences.getString("text") == textOf(version) && preferences.has("odd") == (version % 2 == 1) &&
         preferences.keys().size() == (version % 2 ? 4u : 3u);
}

// The child: carry on from the stored version and save newer ones until killed.
[[noreturn]] void saveUntilKilled(const std::string& path, pid_t parent) {
  Log log(16, false);
  PosixFileSystem files(log);
  Preferences preferences(files, log, path);
  // If the test process dies first, the child gets another parent and the loop ends, so no orphan
  // keeps saving.
  for (int version = preferences.getInt("version") + 1; getppid() == parent; ++version) {
    storeVersion(preferences, version);
    // _exit skips the exit handlers and stdio buffers inherited through fork. The parent's
    // WIFSIGNALED check reports this status as a failure.
    if (!preferences.save()) _exit(3);
  }
  _exit(0);
}

TEST(PreferencesCrash, FileSurvivesKillsAtRandomMomentsAsACompleteVersion) {
  constexpr int kKills = 50;
  testing::TemporaryDirectory folder;
  const std::string path = folder / "preferences";
  std::mt19937 moments(20261222);
  std::uniform_int_distribution<int> delayMicroseconds(200, 15000);

  int newest = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t parent = getpid();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveUntilKilled(path, parent);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(moments)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped, nothing writes to the file while it is loaded below.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

    Log log(16, false);
    PosixFileSystem files(log);
    const Preferences loaded(files, log, path);
    const int version = loaded.getInt("version");
    EXPECT_TRUE(log.recent().empty()) << "after kill " << kill << ": " << log.recent().front();
    EXPECT_FALSE(files.exists(path + ".corrupt")) << "after kill " << kill;
    ASSERT_GE(version, newest) << "after kill " << kill << ": an older version came back";
    // Version 0 is the default for a missing key: no save has completed yet.
    if (version > 0) {
      ASSERT_TRUE(holdsVersion(loaded, version)) << "after kill " << kill << ": version " << version;
    }
    newest = version;
  }
  EXPECT_GT(newest, 0) << "no save completed in " << kKills << " runs";

  // Leftover temporary files depend on timing, so they are recorded but not asserted.
  int interruptedWrites = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    interruptedWrites += entry.path().filename().string().ends_with(".tmp");
  RecordProperty("versions_saved", newest);
  RecordProperty("writes_interrupted", interruptedWrites);
}

}  // namespace
}  // namespace engine
