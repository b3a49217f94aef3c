// The crop square and the picture-effects screen in the whole scene, with
// pictures made on the spot and sent in as another app would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/crop/kontrola_crop_ekran.h"
#include "app/effects/kontrola_efekata.h"
#include "app/picture/kontrola_kamere_za_sliku.h"
#include "app/picture/postavi_zadnju_sliku.h"
#include "app/scene/scene_entry.h"
#include "engine/assets/png_codec.h"
#include "engine/core/background_worker.h"
#include "engine/graphics/text_mesh.h"
#include "engine/platform/preferences.h"
#include "tests/app/app_fixture.h"
#include "tests/app/picture_files.h"

using namespace engine;
using app_testing::PictureKind;
namespace fs = std::filesystem;

namespace {

// Runs the full scene with two pointers that launch() fills from it, so a test calls launch()
// before the other helpers. open() delivers a picture, key() and pinch() act on it, and the small
// readers report the picture's scale, whether a screen is on and the effects camera's pixels.
class CropScreen : public app_testing::AppFixture {
 protected:
  kontrolaCropEkran* crop = nullptr;
  SceneObject* quad = nullptr;

  // A small screen of the 9:16 class: the sizes in pixels of 1080x1920 are in PictureView's test.
  void launch(int w = 360, int h = 640) {
    startEngine(w, h);
    buildScene(*engine);
    frames(2);
    crop = scene().findByPath("/HolderCrop")->getComponent<kontrolaCropEkran>();
    quad = scene().findByPath("/KameraSaEfektima/SlikaPrava");
  }
  // A picture sent in by another app, and the frames until it is shown (or refused).
  void open(PictureKind kind, int w, int h) {
    const fs::path path = dataDir / "Pictures" / ("picked-" + std::to_string(++picked_));
    app_testing::makePicture(path, kind, w, h);
    scene().find(protocol::object::kHub)->sendMessage(protocol::callback::IzIntentaNekeDrugeAplikacije, path.string());
    frames(2);
    // Loading spans frames; the bound of 100 lets a load that never ends show up as a failed check
    // instead of a hang.
    framesWhile([&] { return crop->ucitava(); }, 100);
    frames(1);
  }
  Vec3 scale() const { return quad->localScale(); }
  void expectScale(Vec3 expected) {
    EXPECT_NEAR(scale().x, expected.x, 1e-3);
    EXPECT_NEAR(scale().y, expected.y, 1e-3);
  }
  bool active(const char* path) { return scene().findByPath(path)->activeInScene(); }
  void key(const char* name) {
    engine->input().pressKey(name);
    frames(1);
    engine->input().releaseKey(name);
    frames(1);
  }
  Vec2 squareCentre() { return screenPointOf(*crop->kolajder_za_sliku); }
  // Two fingers around the square's centre, from `from` to `to` pixels apart, then lifted.
  void pinch(float from, float to) {
    const Vec2 c = squareCentre();
    InputState& in = engine->input();
    // One frame with both fingers down fixes the starting distance; the whole change then comes in
    // a single frame, so pinch(340, 10) is one step of -330 pixels.
    in.touchEvent(0, TouchPhase::Began, c.x - from / 2, c.y);
    in.touchEvent(1, TouchPhase::Began, c.x + from / 2, c.y);
    frames(1);
    in.touchEvent(0, TouchPhase::Moved, c.x - to / 2, c.y);
    in.touchEvent(1, TouchPhase::Moved, c.x + to / 2, c.y);
    frames(1);
    in.touchEvent(0, TouchPhase::Ended, c.x - to / 2, c.y);
    in.touchEvent(1, TouchPhase::Ended, c.x + to / 2, c.y);
    frames(3);
  }
  Rect effectsPixels() {
    auto* camera = scene().find("KameraSaEfektima")->getComponent<Camera>();
    const PixelRect r = camera->pixelRect();
    return {float(r.x), float(r.y), float(r.width), float(r.height)};
  }

 private:
  int picked_ = 0;
};

TEST_F(CropScreen, PicturesLoadAtTheirFitScaleAndCropLeavesTheirCoverage) {
  launch();
  struct Case {
    const char* name;
    PictureKind kind;
    int w, h;
    Vec3 fit, coverage;
    Rect viewport;  // in pixels, on the picture-effects screen
  };
  // The screen is a third of 1080x1920: a fit 7.5 high gives 360 * 0.75 = 270 pixels, around the
  // same relative centre as in PictureView's test, 0.64875 * 640 = 415. The turned JPEG must match
  // the plain landscape, which holds only if it is set upright before its size is taken.
  const Case cases[] = {
      {"landscape JPEG", PictureKind::Jpeg, 4000, 3000, {10, 7.5f, 1}, {1, 0.75f, 1}, {0, 280, 360, 270}},
      {"portrait JPEG", PictureKind::Jpeg, 3000, 4000, {7.5f, 10, 1}, {0.75f, 1, 1}, {45, 235, 270, 360}},
      {"JPEG stored turned", PictureKind::JpegTurned, 4000, 3000, {10, 7.5f, 1}, {1, 0.75f, 1}, {0, 280, 360, 270}},
      {"square PNG", PictureKind::Png, 600, 600, {10, 10, 1}, {1, 1, 1}, {0, 235, 360, 360}},
      {"one pixel", PictureKind::Png, 1, 1, {10, 10, 1}, {1, 1, 1}, {0, 235, 360, 360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.kind, c.w, c.h);
    ASSERT_TRUE(active("/HolderCrop"));
    expectScale(c.fit);
    EXPECT_EQ(crop->sirina_slike, c.w);
    key("c");
    EXPECT_FALSE(active("/HolderCrop"));
    ASSERT_TRUE(active("/HolderKameraZaSliku"));
    // The crop hands its result on through the settings: this is the share of the square that the
    // picture covered when the crop was accepted.
    const Vec3 k = podesavanja().skala_slike_koef;
    EXPECT_NEAR(k.x, c.coverage.x, 1e-3);
    EXPECT_NEAR(k.y, c.coverage.y, 1e-3);
    EXPECT_EQ(effectsPixels(), c.viewport);
    key("back");  // to the crop square, which loads the picture again at its fit
    ASSERT_TRUE(active("/HolderCrop"));
  }
}

TEST_F(CropScreen, ZoomDragAndPinchEndInsideTheLimits) {
  launch();
  open(PictureKind::Jpeg, 4000, 3000);
  key("z");
  expectScale({13.333f, 10, 1});
  // The overhang to each side is (13.333 - 10) / 2 = 1.667 units; the height just fills the
  // square, leaving no room up or down.
  EXPECT_NEAR(crop->_za_krajnju_poz_po_x, 1.667f, 1e-3);
  EXPECT_EQ(crop->_za_krajnju_poz_po_y, 0);
  EXPECT_FALSE(crop->dugme_zoom_in->activeSelf());
  EXPECT_TRUE(crop->dugme_zoom_out->activeSelf());

  // A drag far to the right and up is pulled back only when the finger lifts.
  const Vec2 c = squareCentre();
  press(c);
  // At 64 pixels a unit this is about 2.3 units across and 1.6 up, beyond both limits.
  move({c.x + 150, c.y + 100});
  EXPECT_GT(quad->localPosition().x, 1.667f);
  release({c.x + 150, c.y + 100});
  EXPECT_NEAR(quad->localPosition().x, 1.667f, 1e-3);
  EXPECT_EQ(quad->localPosition().y, 0);

  // At half a percent a pixel, 150 pixels closer is a factor of 1 - 0.75 = 0.25, well under the
  // fill, so the fill comes back on lifting.
  pinch(300, 150);  // smaller than the fill, then released
  expectScale({13.333f, 10, 1});
  // Wider by 150 pixels is a factor of 1.75: 13.333 becomes about 23.3, and a size above the fill
  // is left alone.
  pinch(150, 300);  // spread: kept larger
  EXPECT_GT(scale().x, 20);
  pinch(340, 10);  // faster than the picture can shrink in one frame: never mirrored
  expectScale({13.333f, 10, 1});

  key("x");
  expectScale({10, 7.5f, 1});
  EXPECT_TRUE(crop->dugme_zoom_in->activeSelf());
}

TEST_F(CropScreen, APictureThatCannotBeShownReturnsHomeWithANotice) {
  launch();
  // A damaged file, a folder and a pipe exist as paths but hold no usable picture. Opening a pipe
  // for reading normally waits for a writer, so that case also shows that the load ends by itself.
  const PictureKind kinds[] = {PictureKind::Corrupt, PictureKind::Directory, PictureKind::Fifo};
  for (PictureKind kind : kinds) {
    SCOPED_TRACE(static_cast<int>(kind));
    open(kind, 400, 300);
    EXPECT_FALSE(active("/HolderCrop"));
    EXPECT_TRUE(active("/PocetniEkran"));
    EXPECT_EQ(scene().findByPath("/KratkaPoruka/Tekst")->getComponent<TextMesh>()->text,
              "The picture could not be opened");
  }
  // A path that names nothing, as a stale pick would.
  engine->preferences().setString("putanja_do_slike_iz_galerije_uredjaja", (dataDir / "gone.jpg").string());
  scene().findByPath("/HolderCrop")->setActive(true);
  for (int i = 0; i < 20; ++i) {
    // waitIdle lets the background job finish and the frame lets its result reach the scene; the
    // loop allows for work that takes several such rounds.
    engine->background().waitIdle();
    frames(1);
  }
  EXPECT_FALSE(active("/HolderCrop"));
  EXPECT_TRUE(active("/PocetniEkran"));
}

TEST_F(CropScreen, ASwipeOfMoreThanOneUnitSelectsTheNextOrPreviousLook) {
  launch();
  open(PictureKind::Jpeg, 400, 300);
  key("c");
  frames(5);
  auto* looks = scene().findByPath("/HolderKameraZaSliku/kontrola_efekata")->getComponent<kontrolaEfekata>();
  const int before = looks->brojac;
  const Vec2 c = screenPointOf(*scene().findByPath("/HolderKameraZaSliku/SlajderZaSliku"));
  const float unit = 640.0f / 10;  // the main camera shows 10 units of height
  // 0.99 * 64 = 63.4 pixels stays within one unit and changes nothing; 1.01 * 64 = 64.6 passes it.
  // No move is sent in between, so the distance counts from press to release.
  press(c);
  release({c.x + unit * 0.99f, c.y});
  frames(2);
  EXPECT_EQ(looks->brojac, before);
  press(c);
  release({c.x + unit * 1.01f, c.y});
  frames(30);
  // Compared with the old value and not expected to be before - 1, so the test also holds if the
  // list wraps round at its start.
  const int previous = looks->brojac;
  EXPECT_NE(previous, before);
  press(c);
  release({c.x - unit * 1.01f, c.y});
  frames(30);
  EXPECT_EQ(looks->brojac, before) << "left: the next look, back to where it was";
}

TEST_F(CropScreen, ThePictureCaptureIsStoredAtTheViewportsSizeAndOpensTheGallery) {
  launch();
  open(PictureKind::Jpeg, 4000, 3000);
  key("c");
  frames(5);
  auto* picture = scene().findByPath("/HolderKameraZaSliku")->getComponent<kontrolaKamereZaSlikuIzGalerijeUredjaja>();
  picture->ScreenApplicationShot();
  // The capture is a routine spread over frames; the assertion after it catches one that is still
  // running at the bound of 200.
  framesWhile([&] { return picture->isRoutineRunning("ScreenApplicationShot"); }, 200);
  ASSERT_FALSE(picture->isRoutineRunning("ScreenApplicationShot"));
  EXPECT_TRUE(active("/Galerija"));
  EXPECT_FALSE(active("/HolderKameraZaSliku"));
  EXPECT_EQ(podesavanja().myUlazUGaleriju, Podesavanja::UlazUGaleriju::ulazIzGalerijeUredjaja);
  std::vector<fs::path> photos;
  for (const auto& entry : fs::directory_iterator(dataDir / "Vistora"))
    if (entry.path().filename().string().starts_with("Photo0")) photos.push_back(entry.path());
  ASSERT_EQ(photos.size(), 1u);
  std::ifstream in(photos.front(), std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  const auto photo = decodePng(bytes, "photo", engine->log());
  ASSERT_TRUE(photo);
  // Narrower than 800 pixels: captured at twice the screen's size.
  EXPECT_EQ(photo->width, 720);
  // The landscape's viewport is 270 pixels high, and 270 * 2 = 540: the photo holds the viewport
  // alone, not the full 640-pixel screen.
  EXPECT_EQ(photo->height, 540);
}

TEST_F(CropScreen, ACaptureCutShortByLeavingPutsTheScreenBackAndKeepsNoPhoto) {
  launch();
  open(PictureKind::Jpeg, 400, 300);
  key("c");
  frames(5);
  auto* picture = scene().findByPath("/HolderKameraZaSliku")->getComponent<kontrolaKamereZaSlikuIzGalerijeUredjaja>();
  picture->ScreenApplicationShot();
  // No frame has run since the call, so the controls must go and the shield must come up within
  // the call itself.
  EXPECT_FALSE(picture->dugme_settings->activeSelf()) << "hidden while the photo is taken";
  EXPECT_TRUE(picture->Kolajder->activeSelf());
  key("back");  // the tap shield does not hold the back key
  ASSERT_TRUE(active("/HolderCrop"));
  EXPECT_TRUE(picture->dugme_settings->activeSelf());
  EXPECT_TRUE(picture->dugme_flashlight->activeSelf());
  EXPECT_FALSE(picture->Kolajder->activeSelf());
  // Work already handed to the background may still finish; waiting for it makes a late photo show
  // up in the folder before the check.
  engine->background().waitIdle();
  frames(2);
  for (const auto& entry : fs::directory_iterator(dataDir / "Vistora"))
    ADD_FAILURE() << "left behind: " << entry.path().filename();
}

TEST_F(CropScreen, TheLastPictureThumbnailIsDecodedOncePerFileVersion) {
  launch();
  const fs::path last = dataDir / "Pictures" / "last.jpg";
  app_testing::makePicture(last, PictureKind::Jpeg, 800, 600);
  SceneObject* thumbnail =
      scene().findByPath("/HolderKamera/Interfejs_Za_Slikanje/dugme_galerija_kamera/Izgled0/slikaIzGalerije");
  ASSERT_TRUE(thumbnail);
  auto* zadnja = thumbnail->parent()->getComponent<PostaviZadnjuSlikuIzGalerije>();
  auto showCamera = [&] {
    openCameraScreen();
    for (int i = 0; i < 10; ++i) {
      engine->background().waitIdle();
      frames(1);
    }
  };
  auto leaveCamera = [&] {
    key("back");
    frames(2);
  };
  showCamera();
  EXPECT_FALSE(thumbnail->activeSelf()) << "no last picture reported yet";
  leaveCamera();

  engine->preferences().setString("putanja_do_zadnje_slike", last.string());
  showCamera();
  EXPECT_TRUE(thumbnail->activeSelf());
  leaveCamera();
  showCamera();
  EXPECT_TRUE(thumbnail->activeSelf());
  leaveCamera();
  // Only the time changes, not the pixels, so the thumbnail has to tell the versions apart by it.
  fs::last_write_time(last, fs::last_write_time(last) + std::chrono::seconds(5));  // the picture edited
  showCamera();
  EXPECT_TRUE(thumbnail->activeSelf());

  // Four visits to the camera: no picture yet, a first decode, the same file reused, and a decode
  // for the new time.
  EXPECT_EQ(zadnja->dekodiranja(), 2) << "once, and once more for the edited file";
}

}  // namespace
