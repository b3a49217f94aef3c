#include <gtest/gtest.h>

#include "app/localisation/arabic_shaping.h"
#include "app/localisation/spisak_tekstova.h"
#include "app/localisation/unosi.h"
#include "app/scene/scene_entry.h"
#include "app/scene/text_catalogue.h"
#include "engine/graphics/text_mesh.h"
#include "tests/app/app_fixture.h"

using namespace engine;

namespace {

class RunTimeTexts : public app_testing::AppFixture {
 protected:
  void SetUp() override {
    startEngine(360, 640);
    buildScene(*engine);
    frames(1);
    ASSERT_TRUE(app().katalog);
  }
  Spisak_Tekstova& katalog() { return *app().katalog; }
};

// The texts the screens make at run time follow the language like the fixed
// ones: the seconds put into the timer's label, Arabic shaped (with its own
// digits), and every mesh that shows them set in the language's font.
TEST_F(RunTimeTexts, FollowTheLanguageWithItsNumbersShapingAndFont) {
  struct Case {
    int jezik;
    const char* tajmer;  // the label for 6 seconds
    const char* iskljucena;
    const char* font;
  };
  const Case cases[] = {
      {0, "6s", "Camera disconnected\nPlug it back in", "Noto Sans"},
      {3, "6 с", "Камера отключена\nПодключите её снова", "Noto Sans"},
      {7, nullptr, nullptr, "Noto Sans Arabic"},
      {22, "6秒", "相机已断开\n请重新连接", "Noto Sans CJK SC"},
  };
  for (const Case& c : cases) {
    katalog().Promeni_Jezik_Po_Indeksu(c.jezik);
    std::string tajmer = katalog().tekst(unos::TrajanjeTajmera, 6);
    std::string iskljucena = Spisak_Tekstova::tekst(*katalog().textovi_koji_se_citaju_iz_statickih_stringova.front(),
                                                    unos::KameraIskljucena);
    if (c.tajmer) {
      EXPECT_EQ(tajmer, c.tajmer) << c.jezik;
      EXPECT_EQ(iskljucena, c.iskljucena) << c.jezik;
    } else {
      EXPECT_EQ(tajmer, shapeArabic("\u0666 \u062B")) << "Arabic-Indic six, shaped";
      EXPECT_EQ(iskljucena, shapeArabic("الكاميرا غير متصلة\nأعد توصيلها"));
    }
    for (const char* putanja : {"/HolderKamera/Interfejs_Za_Slikanje/dugme_timer/Ukljucen/Natpis/Tekst",
                                "/KratkaPoruka/Tekst", "/HolderKamera/Poruka_Kamere/Tekst"}) {
      SceneObject* o = scene().findByPath(putanja);
      ASSERT_TRUE(o) << putanja;
      EXPECT_EQ(o->getComponent<TextMesh>()->fontFamily, c.font) << putanja;
    }
  }
  EXPECT_EQ(katalog().tekst(unos::kBrojUnosa), "") << "an entry past the files";
}

// A screen's text moved or renamed would stay English in every language.
TEST_F(RunTimeTexts, TheCatalogueFindsEveryTextItNames) {
  for (const std::string& line : engine->log().recent())
    EXPECT_EQ(line.find("Spisak_Tekstova: no text at"), std::string::npos) << line;
  EXPECT_EQ(katalog().textovi_koji_se_citaju_iz_statickih_stringova.size(), runTimeTexts().size());
}

}  // namespace
