/*
 * Checks the preference store against an in-memory file system, where a full or read-only disk can
 * be switched on, and once against the real disk for the exact text. Most tests fill a store, save
 * it and open a second one on the same path, so that values can only arrive through the file. The
 * log is part of the contract: a normal load leaves it empty, and a corrupt file or failed save
 * adds exactly one line.
 */
#include "engine/platform/preferences.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/platform/memory_file_system.h"
#include "engine/platform/posix_file_system.h"
#include "temporary_directory.h"

namespace engine {
namespace {

constexpr const char* kPath = "/data/preferences";

class PreferencesTest : public ::testing::Test {
 protected:
  // The store lives inside /data, so the folder has to exist before a test saves.
  void SetUp() override { ASSERT_TRUE(files_.createDirectories("/data")); }
  Preferences open() { return Preferences(files_, log_, kPath); }
  // Log lines written since the last call.
  std::vector<std::string> newLogLines() {
    std::vector<std::string> lines = log_.recent();
    // recent() returns the older lines as well, so the first seenLines_ of them are dropped: with
    // 2 seen and 3 present, one line comes back and seenLines_ becomes 3. This counts correctly as
    // long as the log still holds every line of the test; the min keeps the erase within the
    // vector.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(seenLines_, lines.size())));
    seenLines_ += lines.size();
    return lines;
  }

  // Declared before files_, which is constructed from it.
  Log log_{4096, false};
  std::size_t seenLines_ = 0;
  MemoryFileSystem files_{log_};
};

TEST_F(PreferencesTest, ValuesOfEveryTypeSurviveSaveAndLoadExactly) {
  const std::vector<std::string> awkwardStrings = {
      "",
      "plain",
      "quotes \" and \\ backslashes \\\"",
      "lines\nand\r\nreturns\tand tabs",
      std::string("control \x01\x1f\x7f bytes"),
      "UTF-8: Srpski ćirilica Ћирилица, 日本語, العربية, 🙂",
      "int \"fake\" 3\ncrc32 00000000\n",
      std::string(1 << 20, 'L'),
  };
  const std::vector<float> floats = {0.0f,
                                     -0.0f,
                                     0.1f,
                                     1.0f / 3.0f,
                                     -123456.789f,
                                     std::numeric_limits<float>::min(),
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity()};
  const std::vector<int> ints = {0, -1, 42, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  {
    Preferences preferences = open();
    for (std::size_t i = 0; i < awkwardStrings.size(); ++i) {
      preferences.setString("string " + std::to_string(i), awkwardStrings[i]);
      // Only the megabyte string is longer than 200 bytes, so the others become keys whole, the
      // empty string included.
      preferences.setInt(awkwardStrings[i].substr(0, 200), static_cast<int>(i));  // strings as keys too
    }
    for (std::size_t i = 0; i < floats.size(); ++i) preferences.setFloat("float " + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < ints.size(); ++i) preferences.setInt("int " + std::to_string(i), ints[i]);
    preferences.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(preferences.save());
  }
  // A second store on the same path knows only what the save wrote.
  const Preferences loaded = open();
  for (std::size_t i = 0; i < awkwardStrings.size(); ++i) {
    EXPECT_EQ(loaded.getString("string " + std::to_string(i)), awkwardStrings[i]) << i;
    // The default of -1 matches no index, so a lost key cannot pass for index 0.
    EXPECT_EQ(loaded.getInt(awkwardStrings[i].substr(0, 200), -1), static_cast<int>(i)) << i;
  }
  // Bits are compared because 0.0f == -0.0f would hide a lost sign. NaN equals nothing, itself
  // included, and gets its own check below.
  for (std::size_t i = 0; i < floats.size(); ++i)
    EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.getFloat("float " + std::to_string(i))),
              std::bit_cast<std::uint32_t>(floats[i]))
        << floats[i];
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(loaded.getInt("int " + std::to_string(i)), ints[i]);
  EXPECT_TRUE(std::isnan(loaded.getFloat("nan")));
  EXPECT_TRUE(log_.recent().empty());
}

TEST_F(PreferencesTest, KeysHoldOneTypeAndMissOrMismatchGivesTheDefault) {
  Preferences preferences = open();
  preferences.setInt("Rateovao", 1);
  EXPECT_TRUE(preferences.has("Rateovao"));
  EXPECT_EQ(preferences.getInt("Rateovao"), 1);
  EXPECT_EQ(preferences.getString("Rateovao", "default"), "default");
  EXPECT_EQ(preferences.getFloat("Rateovao", 2.5f), 2.5f);

  // Setting a key with another type replaces the old value: the int 1 is gone afterwards and
  // getInt falls back to its default.
  preferences.setString("Rateovao", "yes");
  EXPECT_EQ(preferences.getInt("Rateovao", 7), 7);
  EXPECT_EQ(preferences.getString("Rateovao"), "yes");

  EXPECT_FALSE(preferences.has("missing"));
  EXPECT_EQ(preferences.getInt("missing", 3), 3);
  EXPECT_EQ(preferences.getFloat("missing"), 0.0f);
  EXPECT_EQ(preferences.getString("missing"), "");
}

TEST_F(PreferencesTest, DeletingAndVisitingEntries) {
  Preferences preferences = open();
  preferences.setInt("b", 2);
  preferences.setFloat("a", 0.5f);
  preferences.setString("c", "three");
  EXPECT_EQ(preferences.keys(), (std::vector<std::string>{"a", "b", "c"}));

  std::vector<std::string> visited;
  // The index tells the type held: 0 for int, 1 for float, 2 for string. Entries come in key
  // order, although "b" was set before "a".
  preferences.forEach([&](const std::string& key, const PreferenceValue& value) {
    visited.push_back(key + "=" + std::to_string(value.index()));
  });
  EXPECT_EQ(visited, (std::vector<std::string>{"a=1", "b=0", "c=2"}));

  preferences.deleteKey("b");
  // Deleting an unknown key does nothing, and the other entries stay.
  preferences.deleteKey("never there");
  EXPECT_EQ(preferences.keys(), (std::vector<std::string>{"a", "c"}));
  ASSERT_TRUE(preferences.save());
  EXPECT_EQ(open().keys(), (std::vector<std::string>{"a", "c"}));

  preferences.deleteAll();
  EXPECT_TRUE(preferences.keys().empty());
  // Saving an emptied store must replace the old entries on disk, or "a" and "c" would come back
  // on the next load.
  ASSERT_TRUE(preferences.save());
  EXPECT_TRUE(open().keys().empty());
}

TEST_F(PreferencesTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
  EXPECT_TRUE(open().keys().empty());
  EXPECT_TRUE(log_.recent().empty());
  EXPECT_FALSE(files_.exists(kPath)) << "loading writes nothing";
}

// Appends the closing line of the format, a CRC-32 of all bytes before it as eight hex digits.
// Tests use it to build files that are wrong in content but right in checksum.
std::string withChecksum(const std::string& body) {
  const auto checksum = crc32_z(0, reinterpret_cast<const Bytef*>(body.data()), body.size());
  char line[32];
  std::snprintf(line, sizeof line, "crc32 %08lx\n", static_cast<unsigned long>(checksum));
  return body + line;
}

// Each case writes one damaged file and opens it. The store has to start empty, log one line
// naming the problem, move the bytes aside unchanged and still be able to save.
TEST_F(PreferencesTest, CorruptFilesAreMovedAsideLoggedAndReplacedByDefaults) {
  std::string valid;
  {
    Preferences preferences = open();
    preferences.setString("firstTimeEnterInApp", "12/22/2026 10:00:00");
    preferences.setInt("broj_ulaza_u_app", 4);
    ASSERT_TRUE(preferences.save());
    valid = *files_.readFile(kPath);
  }
  std::string editedValue = valid;
  // The first '4' in the file is the value of broj_ulaza_u_app, so the entry still parses and only
  // the checksum can tell that it changed.
  editedValue[editedValue.find('4')] = '5';
  const struct {
    const char* what;
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"zero bytes", "", "is empty"},
      {"garbage", "\x89PNG\r\n\x1a\n binary garbage\n", "without its checksum"},
      {"cut in the middle", valid.substr(0, valid.size() / 2), "cut short"},
      {"cut inside the checksum", valid.substr(0, valid.size() - 4) + "\n", "without its checksum"},
      {"cut before the checksum", valid.substr(0, valid.find("crc32")), "without its checksum"},
      {"edited value", editedValue, "checksum mismatch"},
      {"wrong version", withChecksum("vistora-preferences 2\nint \"a\" 1\n"), "of version 2, not 1"},
      {"another format", withChecksum("[settings]\na=1\n"), "not a preference file"},
      {"malformed entry", withChecksum("vistora-preferences 1\nint \"a\" 1x\n"), "malformed at line 2"},
      {"unknown escape", withChecksum("vistora-preferences 1\nstring \"a\" \"\\q\"\n"), "malformed at line 2"},
      {"int out of range", withChecksum("vistora-preferences 1\nint \"a\" 2147483648\n"), "malformed at line 2"},
      {"repeated key", withChecksum("vistora-preferences 1\nint \"a\" 1\nfloat \"a\" 1\n"), "repeating a key"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(files_.writeFileAtomic(kPath, c.bytes));
    // Discards lines from earlier cases, so that the count below covers this load alone.
    newLogLines();
    Preferences preferences = open();
    EXPECT_TRUE(preferences.keys().empty()) << c.what;
    const std::vector<std::string> lines = newLogLines();
    ASSERT_EQ(lines.size(), 1u) << c.what;
    EXPECT_NE(lines[0].find(c.problem), std::string::npos) << c.what << ": " << lines[0];
    EXPECT_NE(lines[0].find("moved aside to /data/preferences.corrupt"), std::string::npos) << c.what;
    EXPECT_FALSE(files_.exists(kPath)) << c.what;
    // The cases share one .corrupt path, so each move has to replace the file left by the case
    // before.
    EXPECT_EQ(files_.readFile("/data/preferences.corrupt"), c.bytes) << c.what << ": the newest corrupt file is kept";

    preferences.setInt("fresh", 1);
    ASSERT_TRUE(preferences.save()) << c.what;
    EXPECT_EQ(open().getInt("fresh"), 1) << c.what;
  }
}

TEST_F(PreferencesTest, ReadOnlyOrFullDiskFailsTheSaveButKeepsValuesAndTheOldFile) {
  Preferences preferences = open();
  preferences.setInt("broj_ulaza_u_app", 1);
  ASSERT_TRUE(preferences.save());
  const std::string saved = *files_.readFile(kPath);
  preferences.setInt("broj_ulaza_u_app", 2);
  preferences.setString("big", std::string(4096, 'b'));

  // Each pass sets both switches, so just one cause is active: first read-only without a size
  // limit, then writable with 2048 bytes, too few for the 4096-byte string.
  for (const bool readOnly : {true, false}) {
    newLogLines();
    files_.setReadOnly(readOnly);
    files_.setCapacity(readOnly ? std::nullopt : std::optional<std::size_t>(2048));
    EXPECT_FALSE(preferences.save()) << readOnly;
    const std::vector<std::string> lines = newLogLines();
    ASSERT_EQ(lines.size(), 1u) << readOnly;
    EXPECT_NE(lines[0].find(readOnly ? "Read-only file system" : "No space left on device"), std::string::npos);
    EXPECT_NE(lines[0].find(kPath), std::string::npos);
    EXPECT_EQ(preferences.getInt("broj_ulaza_u_app"), 2);
    // The file must keep its former bytes, while the store in memory already holds the newer value
    // 2.
    EXPECT_EQ(files_.readFile(kPath), saved);
  }
  // With the disk usable again, the same store saves without its values being set anew.
  files_.setReadOnly(false);
  files_.setCapacity(std::nullopt);
  EXPECT_TRUE(preferences.save());
  EXPECT_EQ(open().getInt("broj_ulaza_u_app"), 2);
}

// Pins the text on disk, so a change of format shows up here. Entries are sorted by key: "first
// start" is set last but written first.
TEST(PreferencesOnDisk, FileIsReadableVersionedTextWithAChecksum) {
  testing::TemporaryDirectory folder;
  Log log(16, false);
  PosixFileSystem files(log);
  Preferences preferences(files, log, folder / "preferences");
  preferences.setInt("launches", 3);
  preferences.setFloat("volume", 0.75f);
  preferences.setString("first start", "12/22/2026 10:00:00");
  ASSERT_TRUE(preferences.save());
  const std::string text = *files.readFile(folder / "preferences");
  EXPECT_EQ(text.substr(0, text.find("crc32")),
            "vistora-preferences 1\n"
            "string \"first start\" \"12/22/2026 10:00:00\"\n"
            "int \"launches\" 3\n"
            "float \"volume\" 0.75\n");
  EXPECT_EQ(text, withChecksum(text.substr(0, text.find("crc32"))));
}

}  // namespace
}  // namespace engine
