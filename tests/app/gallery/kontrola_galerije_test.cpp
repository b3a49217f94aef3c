/*
 * Runs the gallery screen as a user meets it: photos are written to the photo folder, the screen
 * is opened, buttons are tapped, and the result is read from the gallery's fields, the app
 * settings and the recorded native calls. The app is launched before a photo is written, because
 * the folder's path comes from the running engine. Decoding takes a varying number of frames, so
 * tests wait for a condition before they look at a picture. Photo indices follow the names' time
 * stamps, with 0 the oldest, and an ordinary entry starts on the newest.
 */
#include "app/gallery/kontrola_galerije.h"

#include <gtest/gtest.h>

#include "app/protocol/protocol.h"
#include "engine/core/log.h"
#include "gallery_fixture.h"

using namespace engine;
using Prelaz = Podesavanja::Prelazi_Iz_Ekrana_U_Ekran;
using Ulaz = Podesavanja::UlazUGaleriju;
using Stanje = Podesavanja::StanjeAplikacije;

namespace {

class GalleryTest : public gallery_testing::GalleryFixture {};

TEST_F(GalleryTest, OnePhotoIsShownRegisteredAfterAFifthOfASecondAndNotPaged) {
  launchApp();
  std::string photo = writePhoto("261224100000");
  open();
  ASSERT_TRUE(shows(photo));
  EXPECT_TRUE(object("/Galerija/EkranGalerije/Parent_slike_za_rezoluciju_10_16_i_uze").activeSelf());
  EXPECT_EQ(podesavanja().trenutnoStanjeAplikacije, Podesavanja::StanjeAplikacije::ShareGalerija);
  EXPECT_EQ(callsOf(protocol::native::UgasiLoader).size(), 1u);

  // Registration: 0.2 s after entry, not before (frames of 1/60 s).
  open();
  // Closing and reopening starts the entry's timer from zero. The wait for the decode above took
  // an unknown number of frames, so the first entry may or may not have registered already; hence
  // the count is compared with the one taken here.
  object("/Galerija").setActive(false);
  std::size_t before = callsOf(protocol::native::OsveziGaleriju).size();
  open();
  // 10 frames are 0.17 s, just short of the 0.2 s; the 4 after them make 0.23 s, just past it.
  frames(10);
  EXPECT_EQ(callsOf(protocol::native::OsveziGaleriju).size(), before);
  frames(4);
  ASSERT_EQ(callsOf(protocol::native::OsveziGaleriju).size(), before + 1);
  EXPECT_EQ(callsOf(protocol::native::OsveziGaleriju).back(), std::vector<std::string>{photo});

  // With a single photo there is nothing to page to, so neither button may start a slide or move
  // the index.
  for (const char* button : {"dugme_sledeca_slika", "dugme_prethodna_slika"}) {
    tap(*scene().find(button));
    EXPECT_FALSE(gallery().animacija_ukljucena) << button;
    EXPECT_EQ(gallery().trenutni_r_b_slike, 0) << button;
  }
}

// Next on the newest photo shows the oldest; previous on the oldest the newest.
TEST_F(GalleryTest, PagingWrapsAtBothEndsAndSharesThePhotoShown) {
  launchApp();
  std::vector<std::string> photos = {writePhoto("261224100000", 64, 64, 10), writePhoto("261224110000", 64, 64, 20),
                                     writePhoto("261224120000", 64, 64, 30)};
  open();
  ASSERT_TRUE(shows(photos[2]));
  struct Step {
    const char* button;
    int index;
  } steps[] = {{"dugme_sledeca_slika", 0},
               {"dugme_sledeca_slika", 1},
               {"dugme_prethodna_slika", 0},
               {"dugme_prethodna_slika", 2}};
  // Starting on index 2, next wraps to 0 and goes on to 1; previous returns to 0 and wraps to 2.
  // The index changes with the tap, while the slide is still running, so it is checked before the
  // wait.
  for (const Step& step : steps) {
    tap(*scene().find(step.button));
    EXPECT_TRUE(gallery().animacija_ukljucena);
    EXPECT_EQ(gallery().trenutni_r_b_slike, step.index);
    ASSERT_TRUE(framesUntil([&] { return !gallery().animacija_ukljucena; }));
    ASSERT_TRUE(shows(photos[static_cast<std::size_t>(step.index)])) << step.button;
    // Once a slide is over, both picture groups must be back at their resting places, or the next
    // slide would start from the wrong position.
    EXPECT_FLOAT_EQ(gallery().Slika_Sve->localPosition().x, 0);
    EXPECT_EQ(gallery().Slika_Sve_pom->localPosition(), kontrolaGalerije::kMirovanjePomocne);
  }
  // Pages on to the oldest photo, so that sharing simply the newest file would fail the check.
  tap(*scene().find("dugme_sledeca_slika"));
  ASSERT_TRUE(framesUntil([&] { return !gallery().animacija_ukljucena; }));
  gallery().object().sendMessage(protocol::message::Shareuj_Sliku, std::string("default_share"));
  ASSERT_FALSE(callsOf(protocol::native::Share_uj_sliku).empty());
  EXPECT_EQ(callsOf(protocol::native::Share_uj_sliku).back(), (std::vector<std::string>{photos[0], "default_share"}));
}

TEST_F(GalleryTest, ATapDuringTheSlideIsIgnored) {
  launchApp();
  writePhoto("261224100000");
  writePhoto("261224110000");
  writePhoto("261224120000");
  open();
  ASSERT_TRUE(framesUntil([&] { return !gallery().prikazana_putanja.empty(); }));
  tap(*scene().find("dugme_sledeca_slika"));
  frames(20);  // a third of a second into the 0.8 s slide
  ASSERT_TRUE(gallery().animacija_ukljucena);
  // Three photos make an accepted second tap visible: it would move the index from 0 to 1. The
  // back button is held off by the slide as well.
  tap(*scene().find("dugme_sledeca_slika"));
  tap(*scene().find("dugme_back"));
  EXPECT_EQ(gallery().trenutni_r_b_slike, 0);
  EXPECT_TRUE(object("/Galerija").activeSelf());
  // With the 20 frames above this makes at least 0.83 s, so the 0.8 s slide has ended; the index
  // still being 0 shows that the ignored tap was not queued.
  frames(30);
  EXPECT_FALSE(gallery().animacija_ukljucena);
  EXPECT_EQ(gallery().trenutni_r_b_slike, 0);
}

// Back returns where the gallery was entered from; home leaves the entry's
// objects off. The transition codes are 13, 11 and 19.
TEST_F(GalleryTest, BackAndHomeSetTheirTransitions) {
  struct Case {
    Ulaz entry;
    const char* button;
    Prelaz prelaz;
    bool cameraScreenAfter;
    bool pictureScreenAfter;
    Stanje stanje;
  } cases[] = {
      {Ulaz::ulazIzSlikanjaKamere, "dugme_back", Prelaz::iz_share_a_u_kameru, true, false, Stanje::Kamera},
      {Ulaz::ulazIzGalerijeUredjaja, "dugme_back", Prelaz::iz_share_a_u_kameru_za_sliku, false, true,
       Stanje::SlikaIzGalerije},
      {Ulaz::ulazIzSlikanjaKamere, "dugme_home", Prelaz::iz_share_a_u_pocetni, false, false, Stanje::ShareGalerija},
  };
  launchApp();
  writePhoto("261224100000");
  // The cases share one running app, so each sets both screens itself and does not rely on what
  // the previous one left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The camera screen is the one left for a camera entry only.
    object("/HolderKamera").setActive(c.entry == Ulaz::ulazIzSlikanjaKamere);
    object("/HolderKameraZaSliku").setActive(c.entry == Ulaz::ulazIzGalerijeUredjaja);
    open(c.entry);
    frames(3);
    EXPECT_FALSE(object("/HolderKamera").activeSelf());
    tap(*scene().find(c.button));
    EXPECT_FALSE(object("/Galerija").activeSelf());
    EXPECT_EQ(podesavanja().trenutni_prelaz, c.prelaz);
    EXPECT_EQ(object("/HolderKamera").activeSelf(), c.cameraScreenAfter);
    EXPECT_EQ(object("/HolderKameraZaSliku").activeSelf(), c.pictureScreenAfter);
    EXPECT_EQ(podesavanja().trenutnoStanjeAplikacije, c.stanje);
  }
  // Pinned as numbers, so that inserting or reordering enum values is noticed here.
  EXPECT_EQ(static_cast<int>(Prelaz::iz_share_a_u_kameru), 13);
  EXPECT_EQ(static_cast<int>(Prelaz::iz_share_a_u_kameru_za_sliku), 11);
  EXPECT_EQ(static_cast<int>(Prelaz::iz_share_a_u_pocetni), 19);
}

TEST_F(GalleryTest, AnEmptyFolderShowsRegistersAndSharesNothing) {
  launchApp();
  open();
  // Half a second, well past the 0.2 s after which a photo would have been registered.
  frames(30);
  EXPECT_FALSE(object("/Galerija/EkranGalerije/Parent_slike_za_rezoluciju_10_16_i_uze").activeSelf());
  EXPECT_TRUE(callsOf(protocol::native::OsveziGaleriju).empty());
  gallery().Shareuj_Sliku("com.whatsapp");
  EXPECT_TRUE(callsOf(protocol::native::Share_uj_sliku).empty());
  // The loader must go away even when there is nothing to show.
  EXPECT_EQ(callsOf(protocol::native::UgasiLoader).size(), 1u);
  int lines = 0;
  // Counts matching lines, since the message must appear once per entry and not on every frame.
  for (const auto& line : engine->log().recent()) lines += line.find("no photo in") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// The back key mid-slide closes the gallery; the next visit starts with both
// picture groups at rest.
TEST_F(GalleryTest, BackKeyMidSlideLeavesTheGroupsAtRest) {
  launchApp();
  writePhoto("261224100000");
  writePhoto("261224110000");
  open();
  ASSERT_TRUE(framesUntil([&] { return !gallery().prikazana_putanja.empty(); }));
  tap(*scene().find("dugme_sledeca_slika"));
  // 15 frames are 0.25 s, so the 0.8 s slide is still running. Unlike the on-screen back button,
  // the key is obeyed during it.
  frames(15);
  engine->input().pressKey("back");
  frames(1);
  engine->input().releaseKey("back");
  frames(1);
  ASSERT_FALSE(object("/Galerija").activeSelf());
  EXPECT_FALSE(gallery().animacija_ukljucena);
  open();
  frames(1);
  EXPECT_FLOAT_EQ(gallery().Slika_Sve->localPosition().x, 0);
  EXPECT_EQ(gallery().Slika_Sve_pom->localPosition(), kontrolaGalerije::kMirovanjePomocne);
}

// After coming back from the background the photo shown is still the one
// shared, even when a newer photo arrived meanwhile.
TEST_F(GalleryTest, AfterAResumeTheSharedPhotoIsTheOneShown) {
  launchApp();
  std::string older = writePhoto("261224100000");
  writePhoto("261224110000");
  open();
  ASSERT_TRUE(framesUntil([&] { return !gallery().prikazana_putanja.empty(); }));
  // From the newest of two photos, next wraps to the oldest, index 0.
  tap(*scene().find("dugme_sledeca_slika"));
  ASSERT_TRUE(framesUntil([&] { return !gallery().animacija_ukljucena; }));
  ASSERT_TRUE(shows(older));
  writePhoto("261224120000");
  engine->setPaused(true);
  engine->setPaused(false);
  frames(3);
  // Three entries prove that the folder was read again on resume, which gives the unchanged index
  // below its meaning.
  EXPECT_EQ(gallery().fajlovi_.size(), 3u);
  EXPECT_EQ(gallery().trenutni_r_b_slike, 0);
  gallery().Shareuj_Sliku("");
  EXPECT_EQ(callsOf(protocol::native::Share_uj_sliku).back(), (std::vector<std::string>{older, ""}));
}

// The photo a capture hands over is on screen in the entry's first frame.
TEST_F(GalleryTest, AHandedOverPhotoNeedsNoDecode) {
  launchApp();
  std::string photo = writePhoto("261224100000", 32, 48);
  Image pixels(32, 48);
  gallery().Prikazi_Snimljenu_Sliku(photo, std::move(pixels));
  open();
  // One frame and no waiting: a photo that had to be decoded could not be relied on to be there
  // yet.
  frames(1);
  EXPECT_EQ(gallery().prikazana_putanja, photo);
  ASSERT_TRUE(gallery().mat_slike->mainTexture);
  EXPECT_EQ(gallery().mat_slike->mainTexture->height(), 48);
  // The longer side, the height of 48, fills the frame's 5.65, so the width becomes 5.65 * 32 /
  // 48, about 3.77.
  EXPECT_FLOAT_EQ(gallery().Slika_Sve->localScale().x, 5.65f * 32 / 48);

  // The capture leaves its photo in the app context; the entry takes it.
  object("/Galerija").setActive(false);
  std::string captured = writePhoto("261224110000", 40, 20);
  app().poslednji_snimak = {captured, std::make_shared<const Image>(40, 20)};
  open();
  frames(1);
  EXPECT_EQ(gallery().prikazana_putanja, captured);
  ASSERT_TRUE(gallery().mat_slike->mainTexture);
  EXPECT_EQ(gallery().mat_slike->mainTexture->width(), 40);
  // The entry must also empty the context's picture, so that a later entry does not take the same
  // capture again.
  EXPECT_FALSE(app().poslednji_snimak.slika);
}

TEST_F(GalleryTest, TenVisitsLeaveTheObjectCountAsItWas) {
  launchApp();
  writePhoto("261224100000");
  writePhoto("261224110000");
  auto count = [&] {
    int n = 0;
    scene().forEachObject([&](SceneObject&) { ++n; });
    return n;
  };
  open();
  frames(30);
  tap(*scene().find("dugme_back"));
  // The baseline is taken after one complete visit, so objects created once on the first entry do
  // not count as growth.
  int first = count();
  for (int visit = 0; visit < 10; ++visit) {
    open();
    frames(30);
    tap(*scene().find("dugme_sledeca_slika"));
    // A full second lets the 0.8 s slide finish. During it the back tap would be ignored and the
    // gallery would stay open into the next visit.
    frames(60);
    tap(*scene().find("dugme_back"));
  }
  EXPECT_EQ(count(), first);
}

}  // namespace
