/*
 * Checks how a look's number turns into strip neighbours, a LUT texture, a vignette, a caption and
 * stored settings. The strip order is tested on static functions without an engine; the rest calls
 * the catalogue on a built scene with the camera screen open.
 */
#include "app/effects/kontrola_efekata.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/effects/kontroler_poredjaj_efekte.h"
#include "app/scene/scene_entry.h"
#include "engine/assets/asset_cache.h"
#include "engine/grading/lut_grade.h"
#include "engine/graphics/text_mesh.h"
#include "engine/platform/preferences.h"
#include "tests/app/app_fixture.h"

using namespace engine;
using Map = kontrolerPoredjajEfekte;

namespace {

TEST(StripOrder, SlotsWrapAroundBothEnds) {
  EXPECT_EQ(Map::VratiPrviIndeks(), 4);
  // These two functions take a look counted from 0 and return one counted from 1. Look 46 is the
  // strip's last: its successor is 4, look 3 counted from 0, and stepping back from 3 returns 47,
  // look 46 again.
  EXPECT_EQ(Map::VratiSledeciIndeks(46), 4) << "Clare (slot 60) -> Casual";
  EXPECT_EQ(Map::VratiPrethodniIndeks(3), 47) << "Casual -> Clare";
  EXPECT_EQ(Map::VratiIndeksEfekta(0), 48);
  EXPECT_EQ(Map::VratiSledeciIndeks(3), 7) << "Casual -> Mono";
  EXPECT_EQ(Map::VratiIndeksEfekta(99), 1);
  EXPECT_EQ(Map::VratiSledeciIndeks(-1), 1);
  std::array<bool, 60> seen{};
  for (int look : Map::maper_mesta) seen.at(static_cast<std::size_t>(look)) = true;
  EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool b) { return b; })) << "a permutation";
}

class Catalogue : public app_testing::AppFixture {
 protected:
  kontrolaEfekata* efekti = nullptr;
  LutGrade* grade = nullptr;
  void SetUp() override {
    startEngine();
    buildScene(*engine);
    openCameraScreen();
    efekti = scene().find("kontrola_efekata")->getComponent<kontrolaEfekata>();
    grade = scene().find("KameraSaEfektima")->getComponent<LutGrade>();
    // Distinct stand-ins, so each slot can be told apart.
    efekti->filteri.clear();
    for (int slot = 0; slot < 61; ++slot)
      efekti->filteri.push_back(engine->assets().createTexture(Image(2, 2), "slot" + std::to_string(slot)));
    frames(1);
  }
  bool vignetteShown(int i) { return efekti->vinjete.at(static_cast<std::size_t>(i))->activeInScene(); }
};

TEST_F(Catalogue, EachLookGetsItsLutSlotAndVignette) {
  struct Case {
    int indeks, slot, vignette;
  };
  // A vignette of -1 means none may show. Indices past either end wrap: 0 and the smallest int
  // give slot 60, while 61 gives slot 0 and look 1's vignette.
  for (Case c : {Case{1, 0, 0}, Case{2, 2, -1}, Case{13, 13, 2}, Case{60, 60, -1}, Case{0, 60, -1}, Case{61, 0, 0},
                 Case{std::numeric_limits<int>::min(), 60, -1}}) {
    efekti->OdaberiEfekatPoIndeksu(c.indeks);
    EXPECT_EQ(grade->lutTexture()->name(), "slot" + std::to_string(c.slot)) << c.indeks;
    EXPECT_TRUE(grade->effectEnabled());
    for (int v = 0; v < 3; ++v) EXPECT_EQ(vignetteShown(v), v == c.vignette) << c.indeks << " vignette " << v;
  }
  efekti->OdaberiEfekatPoIndeksu(1);
  efekti->OdaberiEfekatPoIndeksu(2);
  // vignetteShown() cannot tell whether the vignette or its parent is off, so the parent's own
  // flag is read.
  EXPECT_FALSE(efekti->vinjete[0]->parent()->activeSelf()) << "their parent goes off too";
}

TEST_F(Catalogue, ChoiceIsStoredAndCaptioned) {
  efekti->OdaberiEfekatPoIndeksu(5);
  // The two keys differ by one: 5 as passed in, 4 as counted from 0.
  EXPECT_EQ(engine->preferences().getInt("IndeksEfekta"), 5);
  EXPECT_EQ(engine->preferences().getInt("indeks_efekta"), 4);
  EXPECT_EQ(podesavanja().indeks_efekta, 4);
  EXPECT_EQ(efekti->redni_broj_i_ime->text, "HIGHFIVE");
  EXPECT_EQ(efekti->Get_Index_Efekta(), 4);
}

TEST_F(Catalogue, TakingTheLookOffDisablesTheGrade) {
  efekti->OdaberiEfekatPoIndeksu(1);
  // The call itself takes the look off, so it must come before the two checks below.
  EXPECT_FALSE(efekti->ZakacenaSkripta());
  EXPECT_FALSE(grade->effectEnabled());
  EXPECT_FALSE(vignetteShown(0));
}

}  // namespace
