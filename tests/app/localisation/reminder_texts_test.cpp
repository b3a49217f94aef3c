#include <gtest/gtest.h>

#include <set>

#include "app/core/notifikacije.h"
#include "app/localisation/jezici.h"
#include "app/localisation/spisak_tekstova.h"
#include "app/scene/scene_entry.h"
#include "engine/devices/recording_native_side.h"
#include "engine/graphics/text_mesh.h"
#include "engine/text/utf8.h"
#include "tests/app/app_fixture.h"

using namespace engine;

namespace {

// Arabic presentation forms: what shaping puts in place of the letters.
bool shaped(const std::string& text) {
  for (char32_t c : decodeUtf8(text))
    if ((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return true;
  return false;
}

class ReminderTexts : public app_testing::AppFixture {};

// In every language the reminders are that language's own five texts, none
// a placeholder or the English fallback, and each move to the background
// schedules three different ones of them; Arabic reminders stay unshaped
// (the notification shapes them) while the screens show Arabic shaped.
TEST_F(ReminderTexts, EveryLanguageSchedulesThreeDifferentOfItsOwnFive) {
  startEngine(360, 640);
  buildScene(*engine);
  frames(1);
  auto& native = dynamic_cast<RecordingNativeSide&>(engine->native());
  std::vector<std::string> english;
  for (int jezik = 0; jezik < jezici::kBrojJezika; ++jezik) {
    const char* ime = jezici::svi()[static_cast<std::size_t>(jezik)].ime;
    app().katalog->Promeni_Jezik_Po_Indeksu(jezik);
    const std::vector<std::string> pet = app().niz_tekstova_za_notifikacije;
    ASSERT_EQ(pet.size(), 5u) << ime;
    if (jezik == 0) english = pet;
    EXPECT_EQ(std::set<std::string>(pet.begin(), pet.end()).size(), 5u) << ime;
    for (std::size_t i = 0; i < pet.size(); ++i) {
      EXPECT_GT(pet[i].size(), 8u) << ime << ": " << pet[i];
      EXPECT_FALSE(shaped(pet[i])) << ime << ": " << pet[i];
      if (jezik != 0) {
        EXPECT_NE(pet[i], english[i]) << ime << " keeps the English reminder";
      }
    }

    std::size_t before = native.calls().size();
    app().notif->Zakazi_notifikacije();
    const std::vector<NativeCall>& calls = native.calls();
    ASSERT_EQ(calls.size(), before + 4) << ime;
    EXPECT_EQ(calls[before].function, "ResetujNotifID");
    std::set<std::string> drawn;
    for (std::size_t i = before + 1; i < calls.size(); ++i) {
      const auto* args = std::get_if<StringAndInt>(&calls[i].args);
      ASSERT_TRUE(args) << calls[i].function;
      EXPECT_NE(std::find(pet.begin(), pet.end(), args->text), pet.end()) << ime << ": " << args->text;
      drawn.insert(args->text);
    }
    EXPECT_EQ(drawn.size(), 3u) << ime;
  }
  app().katalog->Promeni_Jezik_Po_Indeksu(7);
  EXPECT_TRUE(shaped(scene().findByPath("/PocetniEkran/dugme_camera/Tekst")->getComponent<TextMesh>()->text));
}

}  // namespace
