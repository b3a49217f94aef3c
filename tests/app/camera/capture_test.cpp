/*
 * Drives the camera screen from a tap on the capture button to the stored PNG, and checks pixels,
 * file names, button visibility and cleanup. The screen tests build the full scene on a real
 * temporary data folder, tap, then step frames while the routine "ScreenApplicationShot" and the
 * background worker do the job between them. Results in the folder are therefore read only after
 * the routine has ended or the worker is idle. The last test needs no engine and checks the naming
 * rules on an in-memory file system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/camera/kontrola_kamere.h"
#include "app/camera/photo_files.h"
#include "app/scene/scene_entry.h"
#include "engine/assets/image_ops.h"
#include "engine/assets/png_codec.h"
#include "engine/core/background_worker.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/text_mesh.h"
#include "engine/platform/date_time.h"
#include "engine/platform/memory_file_system.h"
#include "tests/app/app_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class Capture : public app_testing::AppFixture {
 protected:
  // Points into the current engine's scene, so it is valid only until the next launch or TearDown.
  kontrolaKamere* k = nullptr;

  // The order matters: the scene must exist before openCameraScreen can find the hub object, and
  // the camera component is looked up in that same scene.
  void launch(int w, int h) {
    startEngine(w, h);
    buildScene(*engine);
    openCameraScreen();
    k = scene().find("HolderKamera")->getComponent<kontrolaKamere>();
    frames(20);  // the feed runs and has been fitted
  }
  fs::path folder() const { return dataDir / "Vistora"; }
  // A folder that does not exist yet gives an empty list instead of an exception. The names are
  // sorted because directory iteration has no fixed order.
  std::vector<std::string> folderNames() const {
    std::vector<std::string> names;
    if (fs::is_directory(folder()))
      for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Keeps finished photos only, so comparing this list with folderNames() shows whether temporary
  // files were left over.
  std::vector<std::string> photos() const {
    std::vector<std::string> out;
    for (const std::string& name : folderNames())
      if (photo_files::isPhotoName(name)) out.push_back(name);
    return out;
  }
  // Frames until the capture has ended one way or the other.
  void finishCapture() {
    // Allows 120 frames, two seconds of engine time, with the background work drained before each
    // one. A failed ASSERT here ends this helper, not the test that called it.
    framesWhile([&] { return k->isRoutineRunning("ScreenApplicationShot"); }, 120);
    ASSERT_FALSE(k->isRoutineRunning("ScreenApplicationShot"));
  }
  // A file that does not decode is reported and yields an empty image, so the caller's size and
  // pixel checks fail instead of reading a missing value.
  Image decode(const std::string& name) {
    std::ifstream in(folder() / name, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto image = decodePng(bytes, name, engine->log());
    EXPECT_TRUE(image.has_value()) << name;
    return image.value_or(Image{});
  }
  // Returns a reference to the live string. The path must name an existing object with a TextMesh,
  // as nothing here checks for null.
  const std::string& text(const char* path) { return scene().findByPath(path)->getComponent<TextMesh>()->text; }
};

// The photo is, byte for byte, the window's rectangle of the frame in which
// the buttons were hidden; below 600 pixels of width, of the render at twice
// the screen's size.
TEST_F(Capture, ThePhotoIsExactlyTheGradedWindowOfTheFrameWithoutButtons) {
  struct Case {
    // f is the scale of the render the photo is cut from; the window is multiplied by it to index
    // that image.
    int w, h, f;
    PixelRect window;  // in screen pixels
  };
  for (const Case& c : {Case{1080, 1920, 1, {0, 705, 1080, 1080}}, Case{540, 960, 2, {0, 352, 540, 540}}}) {
    launch(c.w, c.h);
    tap(*k->screenshot_dugme);
    // The tap has stepped two frames, one for the press and one for the release, so the current
    // frame is the one with the buttons hidden.
    ASSERT_EQ(k->KameraSaEfektima->pixelRect(), c.window);
    EXPECT_FALSE(k->switch_kamera_dugme->activeSelf()) << "hidden in the captured frame";
    EXPECT_TRUE(k->Kolajder->activeSelf());
    // The reference has to be taken before finishCapture steps further, since the buttons are back
    // by the end. At 540x960 the window {0, 352, 540, 540} becomes row 704 and 1080x1080 pixels of
    // the doubled render.
    Image frame = c.f == 1 ? engine->framebuffer() : engine->renderNow(c.f);
    auto expected = readPixels(frame, c.window.x * c.f, c.window.y * c.f, c.window.width * c.f, c.window.height * c.f);
    ASSERT_TRUE(expected);
    finishCapture();
    ASSERT_EQ(photos().size(), 1u) << c.w;
    Image photo = decode(photos().front());
    EXPECT_EQ(photo.width, 1080);
    EXPECT_EQ(photo.height, 1080);
    EXPECT_TRUE(photo.rgba == expected->rgba) << c.w << "x" << c.h;
    EXPECT_EQ(folderNames(), photos()) << "no capture file or unfinished photo left";
    EXPECT_TRUE(k->switch_kamera_dugme->activeSelf()) << "buttons back";
    EXPECT_FALSE(k->Kolajder->activeSelf());
    // Drops the engine and folder before the next size. The test framework calls TearDown once
    // more after the body, which is harmless: the engine pointer is already null and the folder
    // already gone.
    TearDown();
  }
}

// A photo folder that turns into a file mid-capture: nothing stored, the
// screen as it was, the feed running again, and the user told.
TEST_F(Capture, AFailedWriteLeavesTheScreenAsItWasWithNoPhoto) {
  launch(720, 1280);
  tap(*k->screenshot_dugme);
  // The capture is already under way after the tap's two frames. With a regular file holding the
  // folder's name, no photo can be created beneath it.
  fs::remove_all(folder());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // capture continues.
  std::ofstream(folder()) << "not a folder";
  finishCapture();
  EXPECT_TRUE(fs::is_regular_file(folder()));
  EXPECT_FALSE(k->Kolajder->activeSelf());
  EXPECT_TRUE(k->switch_kamera_dugme->activeSelf());
  frames(10);
  EXPECT_TRUE(k->TeksturaKamera->isPlaying());
  EXPECT_EQ(text("/KratkaPoruka/Tekst"), "The photo could not be saved");
  EXPECT_TRUE(engine->log().contains("photo not taken"));
}

// Leaving the screen mid-capture ends it at once and leaves nothing behind,
// even when the photo was already being written.
TEST_F(Capture, LeavingTheScreenMidCaptureLeavesNoPhotoAndNoFiles) {
  // Each count leaves the capture at a different stage, on top of the two frames the tap itself
  // stepped.
  for (int framesBeforeLeaving : {1, 2, 5, 14}) {
    launch(720, 1280);
    tap(*k->screenshot_dugme);
    frames(framesBeforeLeaving);
    // Lets work already handed to the worker finish first, so a file written just before leaving
    // is part of what must disappear.
    engine->background().waitIdle();
    k->object().setActive(false);
    // Anything the switch-off left to the worker must be done before the folder is listed.
    engine->background().waitIdle();
    frames(2);
    EXPECT_TRUE(folderNames().empty()) << framesBeforeLeaving << " frames: " << folderNames().size() << " files";
    EXPECT_FALSE(k->Kolajder->activeSelf());
    TearDown();
  }
}

TEST_F(Capture, TheTimerCyclesThroughItsLengthsAndCountsDownToThePhoto) {
  launch(360, 640);
  const char* label = "/HolderKamera/Interfejs_Za_Slikanje/dugme_timer/Ukljucen/Natpis/Tekst";
  SceneObject& on = k->dugme_timer->child(0);
  // nullptr stands for the timer being off. The sequence ends on 3 s again, which is the length
  // the countdown below relies on.
  for (const char* expected : std::initializer_list<const char*>{"3s", "6s", "9s", nullptr, "3s"}) {
    tap(*k->dugme_timer);
    frames(2);
    EXPECT_EQ(on.activeSelf(), expected != nullptr);
    if (expected) {
      EXPECT_EQ(text(label), expected);
    }
  }

  tap(*k->screenshot_dugme);
  const char* number = "/HolderKamera/Text_Za_Timer/Broj";
  std::vector<std::string> shown;
  // Samples fall in mid-second, at i = 30, 90 and 150, and read 3, 2 and 1. Three seconds are 180
  // frames, so the limit of 200 leaves some room for the photo to be written.
  for (int i = 0; i < 200 && photos().empty(); ++i) {
    if (i % 60 == 30) shown.push_back(text(number));
    if (i == 90) tap(*k->dugme_timer);  // the shield takes it: the timer stays at 3 s
    engine->background().waitIdle();
    frames(1);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(photos().size(), 1u);
  EXPECT_EQ(podesavanja().timer, 3);
}

TEST_F(Capture, BackDuringTheCountdownTakesNoPhoto) {
  launch(360, 640);
  tap(*k->dugme_timer);
  tap(*k->screenshot_dugme);
  // 70 frames are about 1.2 s, inside the 3 s countdown. The 240 frames after the back key last 4
  // s, well past the moment the photo would have been taken.
  frames(70);
  engine->input().pressKey("back");
  frames(1);
  engine->input().releaseKey("back");
  frames(240);
  engine->background().waitIdle();
  EXPECT_TRUE(photos().empty());
  EXPECT_FALSE(k->Text_Za_Timer->activeSelf());
  EXPECT_EQ(k->brojac_tajmer, 0);
}

// A photo name is "Photo0", exactly twelve digits and a lower-case ".png", with nothing before or
// after. Each rejected name breaks one part of that.
TEST(PhotoFiles, NamesAreTheCaptureSecondOrTheNextFreeOne) {
  for (auto [name, photo] :
       std::initializer_list<std::pair<const char*, bool>>{{"Photo0260305140709.png", true},
                                                           {"Photo1260305140709.png", false},
                                                           {"Photo026030514070.png", false},
                                                           {"Photo02603051407099.png", false},
                                                           {"Photo0260305140709.PNG", false},
                                                           {"xPhoto0260305140709.png", false},
                                                           {"Photo026030514070a.png", false},
                                                           {"NedovrsenoPhoto0260305140709.png", false}})
    EXPECT_EQ(photo_files::isPhotoName(name), photo) << name;

  Log log;
  MemoryFileSystem files(log);
  files.createDirectories("/d/Vistora");
  // 5 March 2026, 14:07:09 becomes 260305140709: two digits each for year, month, day, hour,
  // minute and second.
  auto t = *DateTime::fromCalendar(2026, 3, 5, 14, 7, 9, 0, DateTimeKind::Utc);
  auto first = photo_files::namesFor(files, "/d/Vistora", "/Vistora", t);
  EXPECT_EQ(first.putanja2, "/d/Vistora/Photo0260305140709.png");
  EXPECT_EQ(first.putanja, "/d/Vistora/Photo1260305140709.png");
  EXPECT_EQ(first.deoPutanjeZaUredjaj, "/Vistora/Photo1260305140709.png");
  // Once the name for second 09 is taken, namesFor moves on to second 10 rather than overwriting
  // the photo.
  files.writeFileAtomic(first.putanja2, "x");
  EXPECT_EQ(photo_files::namesFor(files, "/d/Vistora", "/Vistora", t).vremeeee, "260305140710");
  files.writeFileAtomic("/d/Vistora/Nedovrseno260305140710.png", "x");
  EXPECT_EQ(photo_files::namesFor(files, "/d/Vistora", "/Vistora", t).vremeeee, "260305140711")
      << "a photo still being written holds its second";

  // The finished Photo0 file must survive the cleanup, while this Photo1 file and the Nedovrseno
  // file above are the two removed.
  files.writeFileAtomic("/d/Vistora/Photo1260305140711.png", "x");
  photo_files::removeLeftovers(files, "/d/Vistora", log);
  EXPECT_EQ(*files.list("/d/Vistora"), (std::vector<std::string>{"Photo0260305140709.png"}));
  EXPECT_TRUE(log.contains("removed 2 file(s)"));
}

}  // namespace
