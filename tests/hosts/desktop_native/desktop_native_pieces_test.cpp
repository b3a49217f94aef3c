// The desktop native side's pieces on their own: settings, language, files,
// the command runner, the worker threads and the two overlays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>

#include "desktop_native_fixture.h"
#include "hosts/desktop/native/busy_indicator.h"
#include "hosts/desktop/native/desktop_language.h"
#include "hosts/desktop/native/event_log.h"
#include "hosts/desktop/native/picture_files.h"
#include "hosts/desktop/native/portal_chooser.h"

namespace desktop_native_testing {
namespace {

using ::testing::ElementsAre;

TEST(DesktopNativePieces, TheSettingsFileReadsKeyValueLines) {
  engine::Log log(16, false);
  hosts::DesktopNativeSettings settings;
  // Comment and blank lines count in the line numbers, so the line without a key is 6 and the one
  // without an equals sign is 7. A # inside a value belongs to the value, and the empty items of a
  // list are dropped.
  settings.read("  # a comment\n\nrate=https://a.example/x#y\nsecond_row_apps = a, ,b ,\nnew_rate = no\n = x\nkey\n",
                "file", log);
  EXPECT_EQ(settings.rateAddress, "https://a.example/x#y");
  EXPECT_EQ(settings.secondRowApps, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(settings.newRate);
  EXPECT_EQ(settings.newTransition, "ima") << "untouched keys keep their defaults";
  EXPECT_TRUE(log.contains("file:6: not a setting"));
  EXPECT_TRUE(log.contains("file:7: not a setting"));

  struct Case {
    const char* address;
    bool openable;
  };
  // An address needs a web or mail scheme at its very start, something after it, and no space.
  for (Case c : {Case{"https://a.example", true}, Case{"mailto:x@a.example", true}, Case{"http://", false},
                 Case{"file:///etc/passwd", false}, Case{"-https://a", false}, Case{"https://a b", false},
                 Case{"javascript:alert(1)", false}, Case{"", false}})
    EXPECT_EQ(hosts::isOpenableAddress(c.address), c.openable) << c.address;
}

TEST(DesktopNativePieces, TheDesktopsLanguageMapsToTheAppsNames) {
  struct Case {
    std::map<std::string, std::string> variables;
    const char* name;
  };
  // LANGUAGE comes before LANG, and its first entry decides. "C" names no language, so the search
  // goes on to the next variable. Territory, encoding and modifier play no part, and a language
  // the app lacks, such as Finnish, ends up as English.
  const Case cases[] = {
      {{{"LANG", "fr_FR.UTF-8"}}, "Francuski"},
      {{{"LANGUAGE", "sr@latin:en"}, {"LANG", "de_DE.UTF-8"}}, "Srpski"},
      {{{"LC_ALL", "C"}, {"LANG", "pt_BR.UTF-8"}}, "Portugalski"},
      {{{"LC_MESSAGES", "nb_NO.UTF-8"}}, "Norveski"},
      {{{"LANG", "zh_TW.UTF-8"}}, "Kineski"},
      {{{"LANG", "ja_JP.UTF-8"}}, "Japanski"},
      {{{"LANG", "fi_FI.UTF-8"}}, "Engleski"},
      {{{"LANG", "POSIX"}}, "Engleski"},
      {{}, "Engleski"},
  };
  for (const Case& c : cases) {
    // Stands in for the environment, so the locale of the machine running the test has no
    // influence.
    auto lookup = [&](const std::string& name) -> std::optional<std::string> {
      auto found = c.variables.find(name);
      return found == c.variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    EXPECT_EQ(hosts::appLanguageName(lookup), c.name) << c.name;
  }
}

TEST(DesktopNativePieces, ThePicturesFolderComesFromXdgUserDirsElseXdgsDefaultNeverHomeItself) {
  RecordingRunner runner;
  auto home = [](const std::string& name) -> std::optional<std::string> {
    return name == "HOME" ? std::optional<std::string>("/home/ana") : std::nullopt;
  };
  runner.reply = [](const auto&) { return RecordingRunner::Reply{0, "/home/ana/Slike\n"}; };
  // The newline that ends the program's output is not part of the path.
  EXPECT_EQ(hosts::userPicturesFolder(runner, home), "/home/ana/Slike");
  EXPECT_THAT(runner.commands, ElementsAre(std::vector<std::string>{"xdg-user-dir", "PICTURES"}));
  runner.reply = [](const auto&) { return RecordingRunner::Reply{hosts::CommandRunner::kNotStarted, ""}; };
  EXPECT_EQ(hosts::userPicturesFolder(runner, home), "/home/ana/Pictures");
  // Answers that are not a pictures folder of its own: XDG's default instead.
  for (const char* answer : {"relative\n", "/home/ana\n", "/home/ana/\n", "/\n"}) {
    // The home folder is recognised with and without its closing slash, and the root folder is
    // turned down as well.
    runner.reply = [answer](const auto&) { return RecordingRunner::Reply{0, answer}; };
    EXPECT_EQ(hosts::userPicturesFolder(runner, home), "/home/ana/Pictures") << answer;
  }
  auto homeless = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
  // The runner still gives the loop's last answer, "/", which is refused; without HOME there is no
  // default to fall back on, and the result is empty.
  EXPECT_EQ(hosts::userPicturesFolder(runner, homeless), "");
}

TEST(DesktopNativePieces, ACopyThatCannotBeMadeFailsWithALogLine) {
  hosts::testing::TemporaryFolder folder;
  std::string photo = writePicture(folder.path() + "/Photo0.png", 5);
  // A regular file stands where the target folder should be, so nothing can be copied into it.
  std::string notAFolder = writePicture(folder.path() + "/slika.png", 6);
  engine::Log log(8, false);
  EXPECT_EQ(hosts::copyWithoutOverwriting(photo, notAFolder, log), std::nullopt);
  EXPECT_TRUE(log.contains("cannot copy " + photo + " into " + notAFolder));
  EXPECT_EQ(hosts::copyWithoutOverwriting(folder.path() + "/nema.png", folder.path(), log), std::nullopt);
  EXPECT_TRUE(log.contains("it cannot be read"));
}

// The photo folder's own pictures only: a sibling whose name starts the same is outside.
TEST(DesktopNativePieces, AFileIsInsideAFolderByWholePathParts) {
  hosts::testing::TemporaryFolder root;
  const std::string folder = root.path() + "/Vistora";
  // The pictures are written while the array is built, in order. The path with ".." therefore
  // names a file that exists, made by the third entry, and is refused for where it leads, not for
  // being missing.
  const struct {
    std::string path;
    bool inside;
  } cases[] = {
      {writePicture(folder + "/Photo0.png", 1), true},
      {writePicture(folder + "/deeper/Photo1.png", 2), true},
      {writePicture(root.path() + "/VistoraStari/Photo2.png", 3), false},
      {writePicture(root.path() + "/Vistora.png", 4), false},
      {folder + "/../VistoraStari/Photo2.png", false},
      {folder, false},
  };
  for (const auto& c : cases) EXPECT_EQ(hosts::isFileInside(c.path, folder), c.inside) << c.path;
}

TEST(DesktopNativePieces, FileAddressesOfThePortalBecomePaths) {
  EXPECT_EQ(hosts::pathFromFileUri("file:///home/ana/Slike/more%20i%20nebo.jpg"), "/home/ana/Slike/more i nebo.jpg");
  EXPECT_EQ(hosts::pathFromFileUri("file://localhost/tmp/a.png"), "/tmp/a.png");
  // The two escapes are the UTF-8 bytes of one letter and are decoded byte by byte.
  EXPECT_EQ(hosts::pathFromFileUri("file:///%C5%A1uma.png"), "/\xC5\xA1uma.png");
  // In turn: another scheme, a foreign host, an escape cut short, digits that are not hexadecimal,
  // a zero byte, which would end the path early in C calls, and nothing at all.
  for (const char* bad : {"https://a/b.png", "file://host/a.png", "file:///a%2", "file:///a%zz", "file:///a%00b", ""})
    EXPECT_EQ(hosts::pathFromFileUri(bad), std::nullopt) << bad;
}

TEST(DesktopNativePieces, TheRunnerPassesArgumentsWithoutAShell) {
  hosts::SpawnCommandRunner runner;
  std::string output;
  // printf repeats its format for each argument left, so the bars show where one argument ends. A
  // shell would have run the substitution, split at the semicolon and expanded the star.
  EXPECT_EQ(runner.run({"printf", "%s|", "$(touch /tmp/vistora-never); a b", "*"}, &output), 0);
  EXPECT_EQ(output, "$(touch /tmp/vistora-never); a b|*|");
  EXPECT_FALSE(std::filesystem::exists("/tmp/vistora-never"));
  EXPECT_EQ(runner.run({"false"}), 1);
  // kNotStarted keeps a program that could not be run apart from one that ran and failed, like
  // false above with its status 1.
  EXPECT_EQ(runner.run({"vistora-no-such-program"}), hosts::CommandRunner::kNotStarted);
  EXPECT_EQ(runner.run({}), hosts::CommandRunner::kNotStarted);
  EXPECT_TRUE(runner.hasProgram("printf"));
  EXPECT_FALSE(runner.hasProgram("vistora-no-such-program"));
}

TEST(DesktopNativePieces, AWorkerFinishesItsTasksOrLetsThemGoAtExit) {
  auto done = std::make_shared<std::atomic<int>>(0);
  {
    // The end of this block is what is tested: the destructor has to wait until the queue is
    // empty.
    hosts::WorkerThread worker(hosts::WorkerThread::AtExit::Finish);
    for (int i = 0; i < 5; ++i) worker.post([done] { ++*done; });
  }
  EXPECT_EQ(*done, 5) << "all ran before the worker went";

  // A task still waiting for the user does not hold up the exit; it ends on its own later.
  auto started = std::make_shared<std::promise<void>>();
  // The promises are shared with the task because its thread outlives the worker, and each must
  // live until the last side is done with it.
  auto release = std::make_shared<std::promise<void>>();
  auto finished = std::make_shared<std::promise<void>>();
  {
    // The gate opens only after this block, so a destructor that waited for the task would hang
    // here.
    hosts::WorkerThread worker(hosts::WorkerThread::AtExit::LetGo);
    worker.post([started, gate = release->get_future().share(), finished] {
      started->set_value();
      gate.wait();
      finished->set_value();
    });
    // Makes sure the task is already running when the worker goes, not still waiting in the queue.
    started->get_future().wait();
  }
  release->set_value();
  EXPECT_EQ(finished->get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST(DesktopNativePieces, TheBusyIndicatorDimsTheFrameAndDrawsItsRing) {
  engine::Image frame(200, 200);
  std::fill(frame.rgba.begin(), frame.rgba.end(), 200);
  hosts::paintBusyIndicator(frame, 0.0);
  EXPECT_EQ(frame.pixel(0, 0)[0], 110) << "dimmed";
  // At 0 s the bright dot is straight above the middle: 0.06 of the short side.
  EXPECT_EQ(frame.pixel(100, 88)[0], 255);
  // Painting changes the frame in place, so the second moment gets a fresh one; otherwise it would
  // be dimmed twice.
  engine::Image later(200, 200);
  std::fill(later.rgba.begin(), later.rgba.end(), 200);
  hosts::paintBusyIndicator(later, 0.5);
  EXPECT_LT(later.pixel(100, 88)[0], 255) << "half a turn later it is below";
  // The ring's radius is 0.06 * 200 = 12 pixels, so the dot has moved from y 100 - 12 = 88 to 100
  // + 12 = 112.
  EXPECT_EQ(later.pixel(100, 112)[0], 255);
}

TEST(DesktopNativePieces, ThePictureListKeepsItsSelectionInsideTheGrid) {
  std::vector<hosts::PictureListPicker::Entry> entries;
  for (int i = 0; i < 5; ++i) entries.push_back({"/p" + std::to_string(i), engine::Image(2, 2)});
  hosts::PictureListPicker list(std::move(entries));
  list.moveSelection(0, 1);
  // The grid has three columns, so one row down from entry 0 is entry 3. The next row would be 6,
  // which is held at 4.
  EXPECT_EQ(list.selected(), 3);
  list.moveSelection(0, 1);
  EXPECT_EQ(list.selected(), 4) << "the last entry at most";
  list.moveSelection(-7, 0);
  EXPECT_EQ(list.selected(), 0);
  engine::Image frame(300, 600);
  list.paint(frame);
  // The fifth entry is the middle one of the second row, hence x 150 of 300. The frame size passed
  // here matches the painted frame, as the thumbnails' places follow from it.
  int middleOfFifth = list.entryAt(150, 390, 300, 600);
  EXPECT_EQ(middleOfFifth, 4);
  EXPECT_EQ(list.entryAt(299, 599, 300, 600), -1);
}

}  // namespace
}  // namespace desktop_native_testing
