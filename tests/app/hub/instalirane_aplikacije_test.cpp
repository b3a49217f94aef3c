/*
 * Checks how lists of installed apps, a count followed by package names with "#" between them,
 * become button counts and slots for the two share rows. The two tables read one list at a time
 * and compare the count and the slots by name; the last test feeds both readers lists they must
 * refuse.
 */
#include "app/core/instalirane_aplikacije.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "app/core/enum_names.h"
#include "app/core/podesavanja.h"

namespace {

using Prvi = Podesavanja::Vrsta_Dugmeta_Prvi_Red;
using Drugi = Podesavanja::Vrsta_Dugmeta_Drugi_red;

std::vector<std::string_view> firstRow(const Podesavanja& p) {
  std::vector<std::string_view> names;
  for (Prvi kind : p.Dugme_Prvi_Red) names.push_back(nameOf(kind));
  return names;
}

std::vector<std::string_view> secondRow(const Podesavanja& p) {
  std::vector<std::string_view> names;
  for (Drugi kind : p.Dugme_Drugi_red) names.push_back(nameOf(kind));
  return names;
}

TEST(InstaliraneAplikacije, TheFirstRowTakesUpToThreeSocialAppsAndTheDefaultShare) {
  struct Case {
    const char* list;
    int buttons;
    std::vector<std::string_view> slots;  // starting from every slot at Save
  };
  // The button count is the number in front plus one for the default share, held between 1 and 4,
  // and does not depend on the names found: "3" with one name gives 4. An unknown package takes no
  // slot, so DefaultShare moves up to the first.
  const Case cases[] = {
      {"2#com.instagram.android#com.twitter.android", 3, {"Instagram", "Twitter", "DefaultShare", "Save"}},
      {"0", 1, {"DefaultShare", "Save", "Save", "Save"}},
      {"5#com.instagram.android#com.facebook.katana#com.sina.weibo#com.whatsapp",
       4,
       {"Instagram", "Facebook", "Weibo", "DefaultShare"}},
      {"1#com.facebook.katana#com.instagram.android", 2, {"Instagram", "Save", "DefaultShare", "Save"}},
      {"1#org.example.unknown", 2, {"DefaultShare", "Save", "Save", "Save"}},
      {"3#com.instagram.android", 4, {"Instagram", "DefaultShare", "Save", "Save"}},  // more counted than named
      {"3#com.tencent.mm#ru.ok.android#com.vkontakte.android", 4, {"Wechat", "OK", "VK", "DefaultShare"}},
      {"-4", 1, {"DefaultShare", "Save", "Save", "Save"}},
      {"9223372036854775807", 4, {"DefaultShare", "Save", "Save", "Save"}},
  };
  for (const Case& c : cases) {
    // Slots that no app fills keep what they held before, so the cases cannot share one object.
    Podesavanja p;
    ASSERT_TRUE(readFirstShareRow(c.list, p)) << c.list;
    EXPECT_EQ(p.share_varijanta_prvi_red, c.buttons) << c.list;
    EXPECT_EQ(firstRow(p), c.slots) << c.list;
  }
}

TEST(InstaliraneAplikacije, TheSecondRowTakesMessengersByTheirSlotLimits) {
  struct Case {
    const char* list;
    int buttons;
    std::vector<std::string_view> slots;  // starting from every slot at ima_facebook_mess
  };
  const std::string_view m = "ima_facebook_mess";
  // An app outside its permitted slots still uses one up: Skype is placed at index 2 in the first
  // list but not at index 0, and default_dugme then lands at 2, behind both names. With six names
  // it would land past the five slots and is left out. The count has no cap of its own: the
  // largest 64-bit number ends at the largest int.
  const Case cases[] = {
      {"3#com.whatsapp#com.viber.voip#com.skype.raider",
       4,
       {"ima_whatsapp", "ima_viber", "ima_skype", "default_dugme", m}},
      {"0", 1, {"default_dugme", m, m, m, m}},
      {"4#com.viber.voip", 5, {"ima_viber", "default_dugme", m, m, m}},  // more counted than named
      {"2#com.skype.raider#com.facebook.orca", 3, {m, m, "default_dugme", m, m}},
      {"3#com.whatsapp#com.tumblr#com.bbm#com.dropbox.android",
       4,
       {"ima_whatsapp", "ima_tumblr", "ima_bbm", m, "default_dugme"}},
      {"6#com.whatsapp#com.tumblr#com.bbm#kik.android#com.kakao.talk#com.tencent.WBlog",
       7,
       {"ima_whatsapp", "ima_tumblr", "ima_bbm", "ima_kik", m}},
      {"9223372036854775807", std::numeric_limits<int>::max(), {"default_dugme", m, m, m, m}},
  };
  for (const Case& c : cases) {
    Podesavanja p;
    ASSERT_TRUE(readSecondShareRow(c.list, p)) << c.list;
    EXPECT_EQ(p.share_varijanta_drugi_red, c.buttons) << c.list;
    EXPECT_EQ(secondRow(p), c.slots) << c.list;
  }
}

TEST(InstaliraneAplikacije, AListWithoutACountInFrontChangesNothing) {
  // The count must start the text, run up to "#" or the end, and fit 64 bits, which twenty nines
  // do not. The 3, 5 and Save below are the values a new Podesavanja starts with.
  for (const char* list :
       {"", "#com.instagram.android", "dva#com.instagram.android", "2x", " 2", "99999999999999999999"}) {
    Podesavanja p;
    EXPECT_FALSE(readFirstShareRow(list, p)) << list;
    EXPECT_FALSE(readSecondShareRow(list, p)) << list;
    EXPECT_EQ(p.share_varijanta_prvi_red, 3);
    EXPECT_EQ(p.share_varijanta_drugi_red, 5);
    EXPECT_EQ(firstRow(p), std::vector<std::string_view>(4, "Save"));
  }
}

}  // namespace
