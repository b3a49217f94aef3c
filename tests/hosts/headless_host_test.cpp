/*
 * Runs the whole headless host inside the test process through runHeadlessHost(), with string
 * streams in place of the standard ones, and checks the exit status, the printed text and the
 * files in the data directory. The tests go through runHost(), which also counts how often the
 * scene is built. They start from the fixture's options and change only what they examine. The
 * expected status is 0 for a finished run, 1 for a script that has mistakes or fails on the way,
 * and 2 for a script file or camera that cannot be used.
 */
#include "hosts/headless/headless_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/assets/png_codec.h"
#include "temporary_folder.h"
#include "tiny_scene.h"

namespace hosts {
namespace {

// What one run leaves behind. A scenesBuilt of 0 shows that the host stopped before it built any
// scene.
struct HostRun {
  int status;
  std::string out;
  std::string err;
  int scenesBuilt;
};

// `input` is what the host reads when the script path is "-".
HostRun runHost(const ProgramOptions& options, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  int scenesBuilt = 0;
  auto build = [&](engine::Engine& engine) {
    ++scenesBuilt;
    testing::buildTinyScene(engine);
  };
  // Every lookup comes back empty, so the variables of the user who runs the tests cannot change a
  // result through it.
  auto noVariables = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
  int status = runHeadlessHost(options, build, {in, out, err}, noVariables);
  return {status, out.str(), err.str(), scenesBuilt};
}

class HeadlessHostTest : public ::testing::Test {
 protected:
  HeadlessHostTest() {
    options_.dataDirectory = folder_.path();
    options_.screenWidth = 64;
    options_.screenHeight = 96;
    options_.camera = "none";
  }
  testing::TemporaryFolder folder_;
  ProgramOptions options_;
};

TEST_F(HeadlessHostTest, WithoutAScriptTheDemoSavesAScreenshotAndPrintsItsPath) {
  HostRun run = runHost(options_);
  ASSERT_EQ(run.status, 0) << run.err;
  std::string path = folder_.path() + "/headless-demo.png";
  // The path and its newline must be the whole output, with no other line around them.
  EXPECT_EQ(run.out, path + "\n");
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), {});
  engine::Log log(8, false);
  auto picture = engine::decodePng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, path, log);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 64);
  EXPECT_EQ(picture->height, 96);
}

TEST_F(HeadlessHostTest, RunsAScriptFromStandardInput) {
  options_.scriptPath = "-";
  HostRun run = runHost(options_, "tap-object capture_button\ndump -\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, ::testing::HasSubstr("\"taps\": 1"));
}

TEST_F(HeadlessHostTest, AScriptWithMistakesRunsNothing) {
  options_.scriptPath = "-";
  HostRun run = runHost(options_, "frames 1\nfly away\nframes x\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "script:2: unknown command \"fly\"\nscript:3: N must be a whole number from 0 to 216000, got \"x\"\n");
  EXPECT_EQ(run.scenesBuilt, 0);
}

TEST_F(HeadlessHostTest, FailuresAndRefusalsGiveTheirExitStatus) {
  struct Case {
    std::string script;  // from a file; empty for a missing one
    std::string camera;
    int status;
    std::string err;
  };
  // The first script starts and fails on its second line, hence status 1; the others are refused
  // with 2. Each `err` is only the beginning of the expected message.
  const Case cases[] = {
      {"frames 2\ntap-object nowhere\n", "none", 1, "script:2: no active object whose path ends with \"nowhere\"\n"},
      {"", "none", 2, "vistora: cannot read the script "},
      {"frames 1\n", "bogus", 2, "vistora: invalid --camera 'bogus': "},
      {"frames 1\n", "v4l2", 2, "vistora: --camera v4l2 needs the desktop host"},
  };
  for (const Case& c : cases) {
    ProgramOptions options = options_;
    options.camera = c.camera;
    options.scriptPath = folder_.path() + "/script.txt";
    // The cases share one file name. Without the removal, the case of the missing script would
    // find the text written by the case before it.
    std::filesystem::remove(*options.scriptPath);
    if (!c.script.empty()) std::ofstream(*options.scriptPath) << c.script;
    HostRun run = runHost(options);
    EXPECT_EQ(run.status, c.status) << c.script;
    EXPECT_THAT(run.err, ::testing::StartsWith(c.err));
  }
}

// None of these may hang, run out of memory or pass for an empty script.
TEST_F(HeadlessHostTest, OutsideFilesThatAreNotRegularFilesAreRefusedAtOnce) {
  // `prepare` changes the options or puts something into the data folder before the run; FOLDER in
  // `err` stands for that folder's path.
  struct Case {
    const char* what;
    std::function<void(ProgramOptions&, const std::string& folder)> prepare;
    int status;
    std::string err;
  };
  // Nothing ever writes to the FIFO, so an ordinary blocking open for reading would wait forever.
  auto fifo = [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); };
  // A script or camera picture of the wrong kind refuses the run with status 2. Preferences of the
  // wrong kind do not: the run ends with 0 and prints no error.
  const Case cases[] = {
      {"a folder as the script", [](auto& o, auto& f) { o.scriptPath = f; }, 2,
       "vistora: cannot read the script FOLDER: Is a directory\n"},
      {"a FIFO as the script", [&](auto& o, auto& f) { fifo(f + "/script"), o.scriptPath = f + "/script"; }, 2,
       "vistora: cannot read the script FOLDER/script: not a regular file\n"},
      {"the endless camera picture", [](auto& o, auto&) { o.camera = "image:/dev/zero"; }, 2,
       "vistora: invalid --camera 'image:/dev/zero': cannot read the camera picture '/dev/zero'\n"},
      {"a FIFO as the preferences", [&](auto&, auto& f) { fifo(f + "/preferences"); }, 0, ""},
      {"the preferences on /dev/zero",
       [](auto&, auto& f) { std::filesystem::create_symlink("/dev/zero", f + "/preferences"); }, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder for each case, so that a FIFO or link made by one is not met by the next.
    testing::TemporaryFolder data;
    ProgramOptions options = options_;
    options.dataDirectory = data.path();
    options.scriptPath = "-";
    c.prepare(options, data.path());
    HostRun run = runHost(options, "frames 2\n");
    EXPECT_EQ(run.status, c.status);
    std::string err = c.err;
    // The search starts from the beginning after each replacement, so it ends only while the
    // folder's own path does not contain FOLDER.
    for (std::size_t at; (at = err.find("FOLDER")) != std::string::npos;) err.replace(at, 6, data.path());
    EXPECT_EQ(run.err, err);
  }
}

TEST_F(HeadlessHostTest, StartRemovesTheTemporariesOfSavesCutShort) {
  // The child exits at once and is waited for, which yields the number of a process that has
  // ended. _exit keeps the child from running the test program's exit handlers or flushing its
  // buffers a second time.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  // The file name carries that process number, which marks it as the temporary of a save whose
  // process is gone.
  const std::string leftover = folder_.path() + "/.preferences." + std::to_string(gone) + "-0.tmp";
  std::ofstream(leftover) << "half";
  options_.scriptPath = "-";
  HostRun run = runHost(options_, "frames 1\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(std::filesystem::exists(leftover));
}

}  // namespace
}  // namespace hosts
