#include "app/result/zadnji_ekran_skripta.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "app/camera/photo_files.h"
#include "app/protocol/protocol.h"
#include "app/scene/scene_entry.h"
#include "engine/assets/png_codec.h"
#include "engine/core/background_worker.h"
#include "engine/platform/file_system.h"
#include "engine/scene/message.h"
#include "tests/app/app_fixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ResultScreen : public app_testing::AppFixture {
 protected:
  static constexpr int kWidth = 180, kHeight = 320;

  void launch() {
    startEngine(kWidth, kHeight);
    buildResultTestScene(*engine);
    frames(2);
  }
  ZadnjiEkranSkripta& screen() { return *scene().findByPath("/ZadnjiEkran")->getComponent<ZadnjiEkranSkripta>(); }
  std::string folder() { return screen().folder(); }
  // Opens the screen and waits for its capture to be shown.
  void open() {
    std::size_t before = 0;
    for (const std::string& name : files()) before += name.starts_with(photo_files::kPhotoPrefix);
    tap(*scene().find("dugme_slikaj"));
    framesWhile([&] { return screen().isRoutineRunning("Snimanje"); }, 120);
    ASSERT_FALSE(screen().isRoutineRunning("Snimanje"));
    ASSERT_EQ(screen().fajlovi_.size(), before + 1);
  }
  // A photo of the screen's size, of one colour, as if captured earlier.
  std::string writePhoto(const std::string& name, std::uint8_t red) {
    Image image(kWidth, kHeight);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = red, image.rgba[i + 3] = 255;
    std::vector<std::uint8_t> png = encodePng(image);
    engine->files().createDirectories(folder());
    std::string path = folder() + "/" + name;
    engine->files().writeFileAtomic(path, {reinterpret_cast<const char*>(png.data()), png.size()});
    std::this_thread::sleep_for(std::chrono::milliseconds(15));  // their times keep their order
    return path;
  }
  std::set<std::string> files() {
    std::set<std::string> names;
    if (auto listed = engine->files().list(folder())) names.insert(listed->begin(), listed->end());
    return names;
  }
  void waitForFraming() {
    framesWhile([&] { return screen().framing(); }, 200);
    ASSERT_FALSE(screen().framing());
  }
  bool shown() { return scene().findByPath("/ZadnjiEkran")->activeSelf(); }
};

TEST_F(ResultScreen, OpeningCapturesTheScreenShowsItAndDoesNotPageOnePhoto) {
  launch();
  open();
  ZadnjiEkranSkripta& z = screen();
  EXPECT_FALSE(
      scene().findByPath("/TopInterfejs/Naslov")->activeSelf());  // Deaktiviraj_Sve_Tekstove reached the top interface
  std::string name = fs::path(z.putanja).filename().string();
  EXPECT_TRUE(name.starts_with("Photo0") && name.ends_with(".png")) << name;
  EXPECT_EQ(files(), std::set<std::string>{name});
  for (SceneObject* hidden : z.Privremeno_Iskljuci) EXPECT_TRUE(hidden->activeSelf());
  EXPECT_FALSE(z.kolajder->activeSelf());
  EXPECT_TRUE(z.slika->activeSelf());
  EXPECT_FLOAT_EQ(z.slika->localScale().x, 6.0f * kWidth / kHeight);
  ASSERT_TRUE(z.mat_slike->mainTexture);
  EXPECT_EQ(z.mat_slike->mainTexture->width(), kWidth);

  // The three active buttons of the row take the three places.
  EXPECT_FLOAT_EQ(z.dugme_delete->localPosition().x, -1.75f);
  EXPECT_FLOAT_EQ(z.dugme_share->localPosition().x, 0);
  EXPECT_FLOAT_EQ(z.dugme_share_twit->localPosition().x, 1.75f);
  EXPECT_FLOAT_EQ(z.dugme_share_twit->localPosition().y, -4);

  for (const char* button : {"dugme_sledeca_slika", "dugme_prethodna_slika"}) {
    tap(*scene().find(button));
    EXPECT_FALSE(z.isRoutineRunning("Slajd")) << button;
    EXPECT_EQ(z.trenutni_r_b_slike, 0) << button;
  }
}

// Without confirmation; the only photo closes the screen, the first of
// three shows the new last one, and an empty list is left alone.
TEST_F(ResultScreen, DeleteRemovesTheFileShownAndClosesAfterTheLast) {
  launch();
  // Named by the time of day first, so the older one sorts later by name.
  std::string a = writePhoto("Photo010000001January2026.png", 10);
  std::string b = writePhoto("Photo009000002January2026.png", 20);
  open();
  ZadnjiEkranSkripta& z = screen();
  ASSERT_EQ(z.fajlovi_, (std::vector<std::string>{a, b, z.putanja}));  // by their times, not their names
  z.trenutni_r_b_slike = 0;
  tap(*z.dugme_delete);
  EXPECT_FALSE(engine->files().exists(a));
  EXPECT_EQ(z.fajlovi_, (std::vector<std::string>{b, z.putanja}));
  EXPECT_EQ(z.trenutni_r_b_slike, 1);
  tap(*z.dugme_delete);
  EXPECT_EQ(z.fajlovi_, std::vector<std::string>{b});
  EXPECT_EQ(z.trenutni_r_b_slike, 0);
  EXPECT_TRUE(shown());
  tap(*z.dugme_delete);
  EXPECT_TRUE(z.fajlovi_.empty());
  EXPECT_TRUE(files().empty());
  EXPECT_FALSE(shown());                                                  // Deaktiviraj_Slikanje has its receiver
  EXPECT_TRUE(scene().findByPath("/TopInterfejs/Naslov")->activeSelf());  // and the top interface is back
  z.Delete();
  EXPECT_TRUE(engine->log().contains("no photo to delete"));
}

// The pressed look shows while the finger is down, on whichever button; the
// frame goes beside the photos, never among them, under a name of its own.
TEST_F(ResultScreen, FramingWritesTheFramedPhotoBesideThePhotosAndNeverReusesAPath) {
  launch();
  open();
  ZadnjiEkranSkripta& z = screen();
  SceneObject& share = *z.dugme_share;
  press(screenPointOf(share));
  EXPECT_TRUE(share.child(1).child(0).activeSelf());
  EXPECT_FALSE(share.child(1).child(1).activeSelf());
  release(screenPointOf(share));
  EXPECT_FALSE(share.child(1).child(0).activeSelf());
  EXPECT_TRUE(share.child(1).child(1).activeSelf());
  waitForFraming();
  ASSERT_FALSE(z.putanjaZaSerovanje.empty());
  auto bytes = engine->files().readFile(z.putanjaZaSerovanje);
  ASSERT_TRUE(bytes);
  auto framed =
      decodePng({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, "framed", engine->log());
  ASSERT_TRUE(framed);
  EXPECT_EQ(framed->width, kWidth);
  EXPECT_EQ(framed->height, kHeight);
  // The frame's opaque band on the bottom row.
  const std::uint8_t* bottom = framed->pixel(kWidth / 2, kHeight - 1);
  EXPECT_EQ((std::array<int, 4>{bottom[0], bottom[1], bottom[2], bottom[3]}), (std::array<int, 4>{28, 30, 38, 255}));

  // Twice more at once: three files, none replaced, the last one kept.
  std::string first = z.putanjaZaSerovanje;
  tap(*z.dugme_share_twit);
  tap(*z.dugme_share);
  waitForFraming();
  EXPECT_EQ(files().size(), 4u);
  EXPECT_NE(z.putanjaZaSerovanje, first);
  EXPECT_EQ(z.fajlovi_.size(), 1u);
  tap(*z.dugme_close);
  open();
  EXPECT_EQ(z.fajlovi_.size(), 2u);  // framed pictures are no pages

  // A photo that is not of the screen's size is not framed, and the last
  // framed path is not handed on as if it were this one's.
  z.trenutni_r_b_slike = 0;
  Image small(8, 8);
  std::vector<std::uint8_t> png = encodePng(small);
  engine->files().writeFileAtomic(z.fajlovi_[0], {reinterpret_cast<const char*>(png.data()), png.size()});
  z.Share();
  waitForFraming();
  EXPECT_TRUE(z.putanjaZaSerovanje.empty());
  EXPECT_EQ(files().size(), 5u);
  EXPECT_TRUE(engine->log().contains("is not the screen's size"));
}

// Paging wraps; a step during a slide starts it again, and the groups end at rest.
TEST_F(ResultScreen, PagingWrapsAndASecondStepRestartsTheSlide) {
  launch();
  writePhoto("Photo010000001January2026.png", 10);
  open();
  ZadnjiEkranSkripta& z = screen();
  tap(*z.dugme_sledeca_slika);
  EXPECT_EQ(z.trenutni_r_b_slike, 0);  // past the end: the first
  frames(10);
  tap(*z.dugme_sledeca_slika);  // no lock: the slide starts again
  EXPECT_EQ(z.trenutni_r_b_slike, 1);
  frames(60);
  EXPECT_FALSE(z.isRoutineRunning("Slajd"));
  EXPECT_FLOAT_EQ(z.Slika_Sve->localPosition().x, 0);
  EXPECT_EQ(z.Slika_Sve_pom->localPosition(), PhotoPlanes::kSpareRest);
  tap(*z.dugme_prethodna_slika);
  EXPECT_EQ(z.trenutni_r_b_slike, 0);
  EXPECT_FALSE(z.kolajder->activeSelf());
}

// Back from the background the list is read again and the index stays on
// the photo shown, so a frame is made of what the user sees.
TEST_F(ResultScreen, AfterAResumeTheIndexStaysOnThePhotoShown) {
  launch();
  open();
  ZadnjiEkranSkripta& z = screen();
  std::string shown = z.putanja;
  std::string newer = writePhoto("Photo023595931December2026.png", 30);
  engine->setPaused(true);
  engine->setPaused(false);
  frames(2);
  EXPECT_EQ(z.fajlovi_, (std::vector<std::string>{shown, newer}));
  EXPECT_EQ(z.trenutni_r_b_slike, 0);
}

// A capture that never lands (the writer is held up): after 5 s the screen
// gives up, says so, asks to be closed with nothing to show, and no file of
// the capture is left once the writer goes on.
TEST_F(ResultScreen, ACaptureThatNeverLandsGivesUpAfterFiveSeconds) {
  launch();
  std::mutex mutex;
  std::condition_variable go;
  bool released = false;
  engine->background().post([&] {
    std::unique_lock lock(mutex);
    go.wait(lock, [&] { return released; });
  });
  tap(*scene().find("dugme_slikaj"));
  frames(60 * 4);
  EXPECT_TRUE(shown());
  EXPECT_FALSE(screen().Privremeno_Iskljuci.front()->activeSelf());
  frames(60 * 2);
  EXPECT_FALSE(screen().isRoutineRunning("Snimanje"));
  EXPECT_TRUE(engine->log().contains("did not land within 5 s"));
  EXPECT_FALSE(shown());
  for (SceneObject* hidden : screen().Privremeno_Iskljuci) EXPECT_TRUE(hidden->activeSelf());
  {
    std::lock_guard lock(mutex);
    released = true;
  }
  go.notify_all();
  engine->background().waitIdle();
  EXPECT_TRUE(files().empty());
}

// Every name the result screen sends has its receiver in its scene.
TEST_F(ResultScreen, EverySentNameHasAReceiver) {
  launch();
  std::set<std::string> handled;
  scene().forEachObject([&](SceneObject& object) {
    for (const auto& component : object.components())
      if (const MessageTable* table = component->messages())
        for (const std::string& name : table->names()) handled.insert(name);
  });
  for (const char* name : protocol::message::kResultScene) EXPECT_TRUE(handled.count(name)) << name;
}

}  // namespace
