/*
 * Drives the desktop's native side through its named calls and checks the messages it sends back,
 * the commands it runs and the lines it logs. A test first sets the fixture's fields, then start()
 * builds a new side from them; settings written later need another start(). What is said at start
 * goes to startReports_, so answers() holds what later calls caused. Work runs at once on the
 * test's thread, but a chooser's result and the newest photo still wait for pump().
 */
#include "hosts/desktop/native/desktop_native_side.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "desktop_native_fixture.h"

namespace desktop_native_testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Message = engine::NativeMessage;
using Argv = std::vector<std::string>;

// A message to the object nearly all answers go to; the language message has another receiver and
// is written out in full.
Message hub(const std::string& method, const std::string& argument = {}) { return {"Komunikacija", method, argument}; }

TEST_F(DesktopNativeTest, AtStartItReportsAsAPhonesPluginDoes) {
  std::string picture = writePicture(home_.path() + "/poslata.png", 90);
  // The same file twice, first with a "/./" in its path. The app is expected to get the plain
  // path.
  pictures_ = {home_.path() + "/./poslata.png", picture};
  start();
  EXPECT_THAT(startReports_, ElementsAre(hub("UkljuciNoviPrelaz", "ima"), hub("NoviRate"),
                                         hub("Instalirane_Aplikacije_Za_Prvi_Red", "0"),
                                         hub("Instalirane_Aplikacije_Za_Drugi_Red", "0"),
                                         Message{"Spisak_Tekstova", "PromeniJezikECL", "Francuski"},
                                         hub("IzIntentaNekeDrugeAplikacije", picture)));
  EXPECT_TRUE(logged("one picture at a time")) << "the second picture is left out";

  // The language offered again (the app keeps the first); the settings file changes the rest
  // (but the closing default_share button is the app's own, never listed).
  writeSettings(
      "# desktop\nnew_transition = nema\nnew_rate = no\nfirst_row_apps = com.instagram.android, default_share, "
      "com.facebook.katana\n"
      "second_row_apps = com.whatsapp\n");
  pictures_ = {home_.path() + "/nema.png"};
  start();
  // An app list is the number of names followed by the names, with a # before each. Three are set
  // for the first row, and without default_share two remain: "2#" and the two names. An empty list
  // is just "0", as in the first start. The missing picture brings no message.
  EXPECT_THAT(startReports_,
              ElementsAre(hub("UkljuciNoviPrelaz", "nema"), hub("StariRate"),
                          hub("Instalirane_Aplikacije_Za_Prvi_Red", "2#com.instagram.android#com.facebook.katana"),
                          hub("Instalirane_Aplikacije_Za_Drugi_Red", "1#com.whatsapp"),
                          Message{"Spisak_Tekstova", "PromeniJezikECL", "Francuski"}));
  EXPECT_TRUE(logged("nema.png is no picture file"));
}

TEST_F(DesktopNativeTest, PermissionsAreGrantedAndTheCameraOnlyWithACamera) {
  start();
  call("TraziPermisijuZaKameru");
  call("TraziPermisijuZaGaleriju");
  // The side asks through a callback at each camera call, so the change works without another
  // start().
  hasCamera_ = false;
  call("TraziPermisijuZaKameru");
  EXPECT_THAT(answers(), ElementsAre(hub("ProsoPermisijuZaKameru"), hub("ProsoPermisijuZaGaleriju"),
                                     hub("PrikaziDrugiDijalog", "camera")));
  // Without a camera the "open the settings" step says what to check instead.
  call("GoToSettingsKamera");
  call("GoToSettingsExternal");
  EXPECT_THAT(answers(), IsEmpty());
  // The two settings calls together lead to a single notification, and neither sends the app a
  // message.
  ASSERT_EQ(runner_->of("notify-send").size(), 1u);
  EXPECT_THAT(runner_->of("notify-send").front(), Contains("No camera found"));
  EXPECT_TRUE(logged("No camera found. Connect a webcam"));
}

TEST_F(DesktopNativeTest, UnknownFunctionsAndWrongArgumentsFailTheCall) {
  start();
  EXPECT_THROW(call("ProveriNesto"), engine::NativeCallError);
  // From here on the names are known but the arguments do not fit: a string missing, one string
  // where two are needed, and a number for a function that takes nothing.
  EXPECT_THROW(call("OsveziGaleriju"), engine::NativeCallError);
  EXPECT_THROW(call("Share_uj_sliku", std::string("/a.png")), engine::NativeCallError);
  EXPECT_THROW(call("UpaliLoader", 1), engine::NativeCallError);
  EXPECT_THROW(call("Zakazi_notifikaciju", std::string("tekst")), engine::NativeCallError);
}

TEST_F(DesktopNativeTest, ThePortalsPickAnswersWhenTheMainLoopPumps) {
  std::string picture = writePicture(picturesFolder() + "/more.png", 120);
  // Set before start(), which hands the chooser over to the new side.
  portal_ = [&](const std::string& title, engine::Log&) {
    EXPECT_EQ(title, "Choose a picture");
    return hosts::ChooserAnswer{hosts::ChooserAnswer::Outcome::Picked, picture};
  };
  start();
  call("OdaberiSliku");
  // The portal has already answered inside the call, yet the app counts as covered until pump()
  // delivers the result.
  EXPECT_TRUE(native().pickerCoversApp());
  EXPECT_THAT(answers(), IsEmpty()) << "nothing before the main loop takes it";
  native().pump();
  EXPECT_FALSE(native().pickerCoversApp());
  EXPECT_THAT(answers(), ElementsAre(hub("ZapamtiPutanju", picture)));
  // A portal that answers leaves the chooser programs unused.
  EXPECT_THAT(runner_->of("zenity"), IsEmpty());
}

TEST_F(DesktopNativeTest, WithoutAPortalTheChooserProgramsAreTriedInTurn) {
  struct Case {
    std::set<std::string> programs;
    RecordingRunner::Reply reply;
    Argv command;
    bool picked;
  };
  std::string picture = writePicture(picturesFolder() + "/more.png", 120);
  // With both programs present zenity comes first. An empty command means that the command line is
  // not compared; those two cases check that a closed chooser and a file that does not exist end
  // the pick without an answer.
  const Case cases[] = {
      {{"zenity", "kdialog"},
       {0, picture + "\n"},
       {"zenity", "--file-selection", "--title=Choose a picture", "--filename=" + picturesFolder() + "/",
        "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"},
       true},
      {{"kdialog"},
       {0, picture + "\n"},
       {"kdialog", "--title", "Choose a picture", "--getopenfilename", picturesFolder(), "*.png *.jpg *.jpeg|Pictures"},
       true},
      {{"zenity"}, {1, ""}, {}, false},                            // the user closed it
      {{"zenity"}, {0, home_.path() + "/nema.png\n"}, {}, false},  // no such file
  };
  for (const Case& c : cases) {
    runner_->programs = c.programs;
    // The folder question keeps its own answer, as the case's reply is meant for the chooser
    // alone.
    runner_->reply = [&](const Argv& argv) {
      if (argv.front() == "xdg-user-dir") return RecordingRunner::Reply{0, picturesFolder()};
      return c.reply;
    };
    start();
    // start() has already asked for the pictures folder; that command is removed so that the
    // chooser's is the one left to compare.
    runner_->commands.clear();
    call("OdaberiSliku");
    native().pump();
    // A cancelled or failed pick must uncover the app as well, or it would stay behind a chooser
    // that is gone.
    EXPECT_FALSE(native().pickerCoversApp());
    if (!c.command.empty()) {
      EXPECT_THAT(runner_->commands, ElementsAre(c.command));
    }
    if (c.picked) {
      EXPECT_THAT(answers(), ElementsAre(hub("ZapamtiPutanju", picture)));
    } else {
      EXPECT_THAT(answers(), IsEmpty());
    }
  }
  EXPECT_TRUE(logged("nema.png, which is no file"));
}

TEST_F(DesktopNativeTest, WithoutAnyChooserTheAppListsThePicturesFolder) {
  // This changes what hasProgram() says, not run(), so xdg-user-dir still answers and the folder
  // is known.
  runner_->programs.clear();
  std::string older = writePicture(picturesFolder() + "/starija.png", 40);
  // Newest comes first in the list. An hour's difference keeps the order clear of the file
  // system's time resolution.
  std::filesystem::last_write_time(older, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  std::string newer = writePicture(picturesFolder() + "/novija.png", 200);
  // The name passes for a picture but the content cannot be decoded, which costs the list this
  // entry and not the whole pick.
  std::ofstream(picturesFolder() + "/pokvarena.png") << "no png";
  start();
  call("OdaberiSliku");
  native().pump();
  ASSERT_NE(native().pictureList(), nullptr);
  EXPECT_TRUE(native().pickerCoversApp());
  ASSERT_EQ(native().pictureList()->entries().size(), 2u) << "the broken one is left out";
  EXPECT_EQ(native().pictureList()->entries()[0].path, newer);
  EXPECT_TRUE(logged("pokvarena.png is left out"));

  call("OdaberiSliku");
  EXPECT_TRUE(logged("already open"));
  // The selection starts at entry 0, the newer picture, so one step right and return pick the
  // older one. Keys need no pump() for their answer.
  EXPECT_TRUE(native().pictureListKey("right"));
  EXPECT_TRUE(native().pictureListKey("return"));
  EXPECT_EQ(native().pictureList(), nullptr);
  EXPECT_FALSE(native().pickerCoversApp());
  EXPECT_THAT(answers(), ElementsAre(hub("ZapamtiPutanju", older)));

  call("OdaberiSliku");
  native().pump();
  // Escape closes the list and is taken. The same key pressed again below finds no list and is
  // left to the app.
  EXPECT_TRUE(native().pictureListKey("escape"));
  EXPECT_FALSE(native().pickerCoversApp());
  EXPECT_THAT(answers(), IsEmpty()) << "escape cancels";
  EXPECT_FALSE(native().pictureListKey("escape")) << "no list, no key taken";
}

TEST_F(DesktopNativeTest, AClickOnAThumbnailPicksIt) {
  runner_->programs.clear();
  std::string picture = writePicture(picturesFolder() + "/jedina.png", 77);
  start();
  call("OdaberiSliku");
  native().pump();
  ASSERT_NE(native().pictureList(), nullptr);
  // The click is taken although it hits nothing: while the list is open it stays and keeps clicks
  // from the app below.
  EXPECT_TRUE(native().pictureListClick(2, 2, 300, 600));
  EXPECT_NE(native().pictureList(), nullptr) << "a click beside the thumbnails";
  // x 60 lies in the first of the three columns, where the single picture is.
  EXPECT_TRUE(native().pictureListClick(60, 300, 300, 600));
  EXPECT_THAT(answers(), ElementsAre(hub("ZapamtiPutanju", picture)));
}

TEST_F(DesktopNativeTest, AnEmptyPicturesFolderEndsThePickAtOnce) {
  runner_->programs.clear();
  // No picture is written beforehand, so the pictures folder does not even exist.
  start();
  call("OdaberiSliku");
  native().pump();
  EXPECT_EQ(native().pictureList(), nullptr);
  EXPECT_FALSE(native().pickerCoversApp());
  EXPECT_TRUE(logged("no file chooser, and no pictures"));
  // The notification is attempted although the test has emptied the set of installed programs.
  ASSERT_EQ(runner_->of("notify-send").size(), 1u) << "the user is told, not only the log";
  EXPECT_THAT(runner_->of("notify-send").front(), Contains("No picture to open"));
}

TEST_F(DesktopNativeTest, PhotosAreCopiedIntoThePicturesFolderWithoutReplacingAnything) {
  start();
  std::string photo = writePicture(photoFolder() + "/Photo0240506100000.png", 10);
  std::string gallery = picturesFolder() + "/Vistora";
  // None there yet, as when the first photo's gallery asks: no answer and no warning.
  call("GetZadnjiFajlSrediIPosaljiPoruku");
  native().pump();
  EXPECT_THAT(answers(), ElementsAre());
  // Looks for the prefix at position 0 only, so the word may appear later in a line.
  for (const std::string& line : log_.recent()) EXPECT_NE(line.rfind("warning: ", 0), 0u) << line;

  call("OsveziGaleriju", photo);
  // Asking again for an unchanged photo must not make a second copy.
  call("OsveziGaleriju", photo);
  EXPECT_EQ(readFile(gallery + "/Photo0240506100000.png"), readFile(photo));
  EXPECT_FALSE(std::filesystem::exists(gallery + "/Photo0240506100000-2.png")) << "the same photo once";

  // Another photo of that name keeps the one already there.
  std::string first = readFile(photo);
  // Same name, other shade: the file in the app's folder is replaced, so the next copy meets a
  // different picture under its name and has to take "-2".
  writePicture(photo, 20);
  call("OsveziGaleriju", photo);
  EXPECT_EQ(readFile(gallery + "/Photo0240506100000.png"), first);
  EXPECT_EQ(readFile(gallery + "/Photo0240506100000-2.png"), readFile(photo));
  // Counts what is in the folder, whatever its name, so a leftover from copying would make it
  // three.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(gallery)) files += entry.is_regular_file();
  EXPECT_EQ(files, 2u) << "no temporary file is left";

  // The newest picture there answers, through the main loop.
  call("GetZadnjiFajlSrediIPosaljiPoruku");
  native().pump();
  EXPECT_THAT(answers(), ElementsAre(hub("PutanjaZadnjeSlike", gallery + "/Photo0240506100000-2.png")));
}

TEST_F(DesktopNativeTest, OnlyTheAppsOwnPhotosAreCopiedOrShared) {
  start();
  std::string outside = writePicture(home_.path() + "/tudja.png", 30);
  writePicture(photoFolder() + "/Photo0.png", 30);
  // The link lies in the photo folder but leads out of it; where it leads decides.
  std::filesystem::create_symlink(outside, photoFolder() + "/Photo0veza.png");
  // A picture elsewhere, a path that climbs out, the link, the folder itself and an empty path all
  // have to be refused, by copying and by sharing alike.
  for (const std::string& path :
       {outside, photoFolder() + "/../tudja.png", photoFolder() + "/Photo0veza.png", photoFolder(), std::string()}) {
    call("OsveziGaleriju", path);
    call("Share_uj_sliku", engine::TwoStrings{path, "default_share"});
  }
  // The gallery folder is missing too, so a refusal comes before anything is created.
  EXPECT_FALSE(std::filesystem::exists(picturesFolder() + "/Vistora"));
  EXPECT_THAT(runner_->of("xdg-open"), IsEmpty());
  EXPECT_TRUE(logged("Share_uj_sliku refused"));
  EXPECT_TRUE(logged("OsveziGaleriju refused"));
}

TEST_F(DesktopNativeTest, SharingOpensThePhotoWithTheDefaultHandlerWhateverThePackage) {
  start();
  std::string photo = writePicture(photoFolder() + "/Photo0240506100000.png", 10);
  // The package makes no difference, not even an empty one: the command is the same each time.
  for (const char* package : {"default_share", "com.instagram.android", ""})
    call("Share_uj_sliku", engine::TwoStrings{photo, package});
  EXPECT_THAT(runner_->of("xdg-open"),
              ElementsAre(Argv{"xdg-open", photo}, Argv{"xdg-open", photo}, Argv{"xdg-open", photo}));
}

TEST_F(DesktopNativeTest, StoreMailAndWebButtonsOpenTheAddressesOfTheSettings) {
  // The last two lines are 6 and 7 of the file, the numbers the log has to name. They are skipped
  // without spoiling the five settings above them.
  writeSettings(
      "more_apps = https://vistora.example/apps#list\nrate = http://vistora.example/rate\n"
      "mail_to = mailto:feedback@vistora.example\nfacebook = file:///etc/passwd\ncaller_id_settings = -x\n"
      "nonsense line\nnew_rate = maybe\n");
  start();
  // Five buttons give three commands. The facebook and caller_id_settings addresses are neither
  // web nor mail, so they end in a log line that names the setting.
  for (const char* function : {"MoreApps", "Rate", "MailTo", "LikeUsOnFacebook", "CalldoradoSettings"}) call(function);
  EXPECT_THAT(runner_->of("xdg-open"), ElementsAre(Argv{"xdg-open", "https://vistora.example/apps#list"},
                                                   Argv{"xdg-open", "http://vistora.example/rate"},
                                                   Argv{"xdg-open", "mailto:feedback@vistora.example"}));
  EXPECT_TRUE(logged("the facebook address \"file:///etc/passwd\" is no web or mail address"));
  EXPECT_TRUE(logged("the caller_id_settings address \"-x\""));
  EXPECT_TRUE(logged("desktop-native.conf:6: not a setting, skipped: nonsense line"));
  EXPECT_TRUE(logged("desktop-native.conf:7: not a setting, skipped: new_rate = maybe"));

  // Settings are read at start, so the emptied file takes effect with the next start(). The log is
  // kept across both.
  writeSettings("");
  start();
  call("MoreApps");
  EXPECT_TRUE(logged("no address set for more_apps"));
}

TEST_F(DesktopNativeTest, AMissingOpenerIsNamedWithItsPackage) {
  // This replaces the fixture's answers for every program, including xdg-user-dir; the side must
  // start all the same.
  runner_->reply = [](const Argv&) { return RecordingRunner::Reply{hosts::CommandRunner::kNotStarted, ""}; };
  writeSettings("rate = http://vistora.example/rate\n");
  start();
  call("Rate");
  // Sharing goes through the same opener as the buttons, so it reports the missing program in the
  // same way.
  call("Share_uj_sliku", engine::TwoStrings{writePicture(photoFolder() + "/Photo0240506100000.png", 10), ""});
  EXPECT_TRUE(
      logged("http://vistora.example/rate is not opened: xdg-open is not installed (Debian package xdg-utils)"));
  EXPECT_TRUE(logged("Photo0240506100000.png is not opened: xdg-open is not installed"));
}

TEST_F(DesktopNativeTest, PageAddressesOpenPagesShippedWithTheApp) {
  std::filesystem::create_directories(data_.path() + "/pages");
  std::ofstream(data_.path() + "/pages/rate.html") << "<p>rate</p>";
  // Page names are looked up in the pages folder of the asset roots, here the data folder. The
  // file behind the ".." name does exist, as this very call writes it, so it is refused for its
  // form. missing.html has a proper name but no file.
  writeSettings("rate = page:rate.html\nmore_apps = page:../desktop-native.conf\nmail_to = page:missing.html\n");
  start();
  for (const char* function : {"Rate", "MoreApps", "MailTo"}) call(function);
  EXPECT_THAT(runner_->of("xdg-open"), ElementsAre(Argv{"xdg-open", data_.path() + "/pages/rate.html"}));
  EXPECT_TRUE(logged("the more_apps page is not opened: \"../desktop-native.conf\" is no page name"));
  EXPECT_TRUE(logged("the mail_to page is not opened: no page missing.html among the app's assets"));
}

// Every address the app ships with opens something: no button only logs.
TEST_F(DesktopNativeTest, TheShippedSettingsOpenAPageForEveryButtonTheDesktopShows) {
  // Uses the settings and assets of the source tree instead of temporary ones, so a page renamed
  // there without its setting fails this test.
  settingsFiles_ = {VISTORA_SOURCE_DIR "/assets/desktop-native.conf"};
  assetRoots_ = {VISTORA_SOURCE_DIR "/assets"};
  start();
  for (const char* function : {"MoreApps", "Rate", "MailTo", "LikeUsOnFacebook"}) call(function);
  EXPECT_EQ(runner_->of("xdg-open").size(), 4u);
  EXPECT_FALSE(logged("not opened"));
  EXPECT_FALSE(logged("no address set"));
}

TEST_F(DesktopNativeTest, TheBusyIndicatorFollowsTheLoaderCalls) {
  start();
  EXPECT_FALSE(native().busyIndicatorShown());
  call("UpaliLoader");
  // The state follows within the call; no pump() is needed.
  EXPECT_TRUE(native().busyIndicatorShown());
  call("UgasiLoader");
  EXPECT_FALSE(native().busyIndicatorShown());
}

TEST_F(DesktopNativeTest, AnalyticsEventsStayInALocalLog) {
  start();
  call("Flurry_Event", std::string("share : Mono"));
  // A line break inside an event becomes a space, so that each event stays on one line, with a tab
  // between time and text. The fixture fixes the time, which allows comparing the whole file.
  call("Flurry_Event", std::string("prikazan\nrate dijalog"));
  EXPECT_EQ(readFile(data_.path() + "/events.log"),
            "2024-05-06T08:00:00.0000000Z\tshare : Mono\n2024-05-06T08:00:00.0000000Z\tprikazan rate dijalog\n");
  // Collects the names of all programs run since start, so an event handed to any command would
  // show up as a second name.
  std::set<std::string> programs;
  for (const auto& command : runner_->commands) programs.insert(command.front());
  EXPECT_EQ(programs, std::set<std::string>{"xdg-user-dir"}) << "nothing is sent anywhere";
}

}  // namespace
}  // namespace desktop_native_testing
