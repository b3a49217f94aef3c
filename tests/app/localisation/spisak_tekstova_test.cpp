/*
 * Runs the text catalogue on meshes the tests create, switching language by the J and K keys or by
 * index, and checks the texts, their placement and the stored preferences. SetUp puts the test's
 * own asset root in place before the engine starts. A test then registers its meshes with tekst()
 * and calls pokreni(), which hands the list to a new catalogue and runs a frame; checks come after
 * that.
 */
#include "app/localisation/spisak_tekstova.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/localisation/arabic_shaping.h"
#include "engine/graphics/text_mesh.h"
#include "engine/platform/preferences.h"
#include "tests/app/app_fixture.h"

using namespace engine;

namespace {

// A catalogue over a few text objects of its own, with an English file
// written for the test ahead of the shipped one.
class Catalogue : public app_testing::AppFixture {
 protected:
  Spisak_Tekstova* katalog = nullptr;

  void SetUp() override {
    // The process id keeps test processes running side by side from writing over each other's
    // file.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("vistora-lang-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Lokalizacija");
    std::ofstream file(root / "Lokalizacija/Engleski.xml");
    // Entry 0 carries values that show in the results: a multiplies the scale, b shifts x, d
    // becomes the line spacing, and c is there to prove that it moves nothing.
    file << "<r>\n<e a=\"1.2\" b=\"-0.5\" c=\"7\" d=\"0.8\">HELLO WORLD</e>\n<e a=\"1\" b=\"0\" c=\"0\" "
            "d=\"1\">hello</e>\n";
    // With the two entries above, r2 to r19 bring the file to twenty.
    for (int n = 2; n < 20; ++n) file << "<e a=\"1\" b=\"0\" c=\"0\" d=\"1\">r" << n << "</e>\n";
    file << "</r>\n";
    file.close();
    assetRootsFirst = {root.string()};
    startEngine();
  }

  TextMesh& tekst(int unos, bool capitalCase, bool caps, Vec3 skala = {1, 1, 1}, Vec3 pozicija = {}) {
    SceneObject& o = scene().createObject("T" + std::to_string(katalogTekstovi.size()));
    o.setLocalScale(skala);
    o.setLocalPosition(pozicija);
    TextMesh& mesh = o.addComponent<TextMesh>();
    katalogTekstovi.push_back({"", Spisak_Tekstova::Tip_teksta::Standardan_3d_Text, &mesh, unos, capitalCase, caps});
    return mesh;
  }
  void pokreni() {
    katalog = &scene().createObject("Spisak_Tekstova").addComponent<Spisak_Tekstova>();
    // The list has to be complete here, before the frame below, so every tekst() call comes before
    // pokreni().
    katalog->tekstovi = katalogTekstovi;
    frames(1);
  }
  // Press and release get a frame each, so repeated calls with the same key count as separate
  // presses.
  void taster(const char* name) {
    engine->input().pressKey(name);
    frames(1);
    engine->input().releaseKey(name);
    frames(1);
  }
  std::vector<Spisak_Tekstova::Tekstovi> katalogTekstovi;
};

TEST_F(Catalogue, CaseFlagsScaleAndOffsetTakenOnceAcrossSwitches) {
  // Scale 2 times 1.2 gives 2.4, z 1 times 1.2 gives 1.2, and x 1 plus -0.5 gives 0.5. Applying
  // the entry again on a switch back would give 2.88 and 0, which the later check would catch.
  TextMesh& naslov = tekst(0, true, false, {2, 2, 1}, {1, 3, 0});
  TextMesh& velika = tekst(1, false, true);
  TextMesh& oba = tekst(1, true, true);
  pokreni();
  EXPECT_EQ(naslov.text, "Hello world");
  EXPECT_EQ(velika.text, "HELLO");
  // With both flags set, only the first letter stays large.
  EXPECT_EQ(oba.text, "Hello");
  auto proveri = [&](const char* kada) {
    Vec3 s = naslov.object().localScale(), p = naslov.object().localPosition();
    EXPECT_FLOAT_EQ(s.x, 2.4f) << kada;
    EXPECT_FLOAT_EQ(s.z, 1.2f) << kada;
    EXPECT_FLOAT_EQ(p.x, 0.5f) << kada;
    EXPECT_FLOAT_EQ(p.y, 3) << kada;  // the vertical offset is not applied
    EXPECT_FLOAT_EQ(naslov.lineSpacing, 0.8f) << kada;
  };
  proveri("at start");
  taster("j");
  EXPECT_EQ(engine->preferences().getString("setovan_jezik"), "Francuski");
  taster("k");
  proveri("after J and K");
  EXPECT_EQ(engine->preferences().getInt("setovan_indeks_jezik_a"), 0);  // keys do not store the index
}

TEST_F(Catalogue, TwentySixPressesOfJReturnToEnglish) {
  tekst(1, false, false);
  pokreni();
  // Valid indices run from 0 to 25, so 26 steps go once round the table and end at 0.
  for (int i = 0; i < 26; ++i) taster("j");
  EXPECT_EQ(engine->preferences().getString("setovan_jezik"), "Engleski");
  EXPECT_EQ(katalog->brojac, 0);
}

TEST_F(Catalogue, ArabicTextsAreShapedAndRemindersAreNot) {
  TextMesh& kamera = tekst(0, false, false);
  pokreni();
  katalog->Promeni_Jezik_Po_Indeksu(7);
  const std::string kameraArapski = "\u0627\u0644\u0643\u0627\u0645\u064A\u0631\u0627";
  EXPECT_EQ(kamera.text, shapeArabic(kameraArapski));
  // The shaped string is laid out left to right, in its stored order, although the language is
  // right to left.
  EXPECT_EQ(kamera.direction, TextDirection::LeftToRight);
  EXPECT_EQ(kamera.fontFamily, "Noto Sans Arabic");
  const auto& podsetnici = app().niz_tekstova_za_notifikacije;
  ASSERT_EQ(podsetnici.size(), 5u);
  // rfind from position 0 matches only at the start, so this is a prefix test against plain,
  // unshaped letters.
  EXPECT_EQ(podsetnici[0].rfind("\u0623\u0646\u0645\u0627\u0637\u0643", 0), 0u) << podsetnici[0];
  // Choosing by index stores the index, which the keys do not.
  EXPECT_EQ(engine->preferences().getInt("setovan_indeks_jezik_a"), 7);
}

TEST_F(Catalogue, AnIndexOutsideTheTableChangesNothing) {
  TextMesh& t = tekst(1, false, false);
  pokreni();
  // One past the last language, then one below the first: both the shown text and the stored name
  // must survive.
  katalog->Promeni_Jezik_Po_Indeksu(26);
  katalog->Promeni_Jezik_Po_Indeksu(-1);
  EXPECT_EQ(t.text, "hello");
  EXPECT_EQ(engine->preferences().getString("setovan_jezik"), "Engleski");
}

}  // namespace
