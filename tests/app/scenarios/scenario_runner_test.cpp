// Runs the driver scripts in tests/scenarios through the real program, as a
// user would, and checks the dumps they write. A script states its command
// line and what its dumps must hold in comment lines:
//   # args: --screen 1080x1920 --camera synthetic:back,front,front
//   # expect state.json /sections/Podesavanja/myAspectRatio "_9_16"
//   # expect-near state.json /objects/~1KameraSaEfektima~1SlikaPrava/scale/0 17.78 0.01
//   # expect-no-file late.json      (the script ended before writing it)
//   # given-int sound_on 0          (stored before the program starts)
//   # given-photo Photo0261224100000.png 1080 1080   (a grey photo in the photo folder)
//   # given-picture pictures/wide.jpg jpeg 4000 3000  (beside the data folder; png, jpeg,
//                                                      jpeg-turned, corrupt, directory, fifo)
// In the script's commands, {work} stands for the folder the run happens in.
// Scripts named NAME.1.txt, NAME.2.txt ... run in turn on one data folder
// (a restart of the app).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "engine/assets/png_codec.h"
#include "engine/core/log.h"
#include "engine/platform/posix_file_system.h"
#include "engine/platform/preferences.h"
#include "tests/app/picture_files.h"

namespace fs = std::filesystem;

namespace {

struct Expectation {
  std::string file, pointer, value;
  double tolerance = -1;  // < 0: exact JSON equality
  bool absent = false;    // the file must not exist
  int line = 0;
};

struct Script {
  fs::path path;
  std::string args;
  std::vector<Expectation> expectations;
  std::vector<std::pair<std::string, int>> storedInts;
  struct Photo {
    std::string name;
    int width = 0, height = 0;
  };
  std::vector<Photo> photos;
  struct Picture {
    std::string path, kind;
    int width = 0, height = 0;
  };
  std::vector<Picture> pictures;
};

Script readScript(const fs::path& path) {
  Script s{path, {}, {}, {}, {}, {}};
  std::ifstream in(path);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::istringstream words(line);
    std::string hash, kind;
    words >> hash >> kind;
    if (hash != "#") continue;
    if (kind == "args:") {
      std::getline(words, s.args);
    } else if (kind == "given-int") {
      std::pair<std::string, int> stored;
      words >> stored.first >> stored.second;
      s.storedInts.push_back(stored);
    } else if (kind == "given-photo") {
      Script::Photo photo;
      words >> photo.name >> photo.width >> photo.height;
      s.photos.push_back(photo);
    } else if (kind == "given-picture") {
      Script::Picture picture;
      words >> picture.path >> picture.kind >> picture.width >> picture.height;
      s.pictures.push_back(picture);
    } else if (kind == "expect" || kind == "expect-near") {
      Expectation e;
      e.line = n;
      words >> e.file >> e.pointer;
      if (kind == "expect-near") {
        words >> e.value >> e.tolerance;
      } else {
        // The rest of the line, so a JSON value may hold spaces.
        std::getline(words >> std::ws, e.value);
      }
      s.expectations.push_back(e);
    } else if (kind == "expect-no-file") {
      Expectation e;
      e.line = n;
      e.absent = true;
      words >> e.file;
      s.expectations.push_back(e);
    }
  }
  return s;
}

// The scenarios, grouped: NAME.N.txt files share a group and run in order.
std::map<std::string, std::vector<fs::path>> scenarioGroups() {
  std::map<std::string, std::vector<fs::path>> groups;
  std::regex numbered(R"((.*)\.\d+)");
  for (auto& entry : fs::directory_iterator(fs::path(VISTORA_SOURCE_DIR) / "tests/scenarios")) {
    if (entry.path().extension() != ".txt") continue;
    std::string stem = entry.path().stem().string();
    std::smatch m;
    std::string group = std::regex_match(stem, m, numbered) ? m[1].str() : stem;
    groups[group].push_back(entry.path());
  }
  for (auto& [name, files] : groups) std::sort(files.begin(), files.end());
  return groups;
}

int run(const std::string& command) {
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, RunsAndLeavesTheExpectedState) {
  auto groups = scenarioGroups();
  const auto& files = groups.at(GetParam());
  fs::path work = fs::temp_directory_path() / ("vistora-scenario-" + std::to_string(::getpid()) + "-" + GetParam());
  fs::remove_all(work);
  fs::create_directories(work);
  for (const fs::path& file : files) {
    Script script = readScript(file);
    if (!script.storedInts.empty()) {
      engine::Log log(16, false);
      engine::PosixFileSystem files(log);
      files.createDirectories((work / "data").string());
      engine::Preferences prefs(files, log, (work / "data" / "preferences").string());
      for (auto& [key, value] : script.storedInts) prefs.setInt(key, value);
      ASSERT_TRUE(prefs.save());
    }
    for (const Script::Photo& photo : script.photos) {
      engine::Image image(photo.width, photo.height);
      std::fill(image.rgba.begin(), image.rgba.end(), std::uint8_t{160});
      std::vector<std::uint8_t> png = engine::encodePng(image);
      fs::create_directories(work / "data" / "Vistora");
      std::ofstream(work / "data" / "Vistora" / photo.name, std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    for (const Script::Picture& picture : script.pictures) {
      auto kind = app_testing::pictureKindNamed(picture.kind);
      ASSERT_TRUE(kind) << file.filename() << ": no picture kind " << picture.kind;
      app_testing::makePicture(work / picture.path, *kind, picture.width, picture.height);
    }
    const fs::path commands = work / "script.txt";
    {
      std::ifstream in(file);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::size_t at; (at = text.find("{work}")) != std::string::npos;) text.replace(at, 6, work.string());
      std::ofstream(commands) << text;
    }
    std::string command = "cd '" + work.string() +
                          "' && " VISTORA_PROGRAM_LAUNCHER "'" VISTORA_PROGRAM "' --headless --data-dir data" +
                          script.args + " --script '" + commands.string() + "' > out.txt 2> err.txt";
    ASSERT_EQ(run(command), 0) << file.filename() << ": " << std::ifstream(work / "err.txt").rdbuf();
    for (const Expectation& e : script.expectations) {
      if (e.absent) {
        EXPECT_FALSE(fs::exists(work / e.file)) << file.filename() << ":" << e.line << ": " << e.file << " was written";
        continue;
      }
      std::ifstream dumpFile(work / e.file);
      ASSERT_TRUE(dumpFile) << file.filename() << ":" << e.line << ": no " << e.file;
      nlohmann::json dump = nlohmann::json::parse(dumpFile);
      nlohmann::json::json_pointer pointer(e.pointer);
      ASSERT_TRUE(dump.contains(pointer)) << file.filename() << ":" << e.line << ": no " << e.pointer;
      const nlohmann::json& actual = dump.at(pointer);
      nlohmann::json expected = nlohmann::json::parse(e.value);
      if (e.tolerance >= 0)
        EXPECT_NEAR(actual.get<double>(), expected.get<double>(), e.tolerance)
            << file.filename() << ":" << e.line << " " << e.pointer;
      else
        EXPECT_EQ(actual, expected) << file.filename() << ":" << e.line << " " << e.pointer;
    }
  }
  fs::remove_all(work);
}

std::vector<std::string> names() {
  std::vector<std::string> out;
  for (auto& [name, files] : scenarioGroups()) out.push_back(name);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, ::testing::ValuesIn(names()), [](const auto& info) { return info.param; });

}  // namespace
