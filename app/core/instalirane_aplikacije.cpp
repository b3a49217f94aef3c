/*
 * Parses the native lists of installed apps into the share menu's two rows and maps button kinds
 * back to package names. A list is split at "#", its leading number sets the row's button count,
 * and the known names after it choose the kinds of the slots, closed by a default share button
 * where there is room. Two tables in kind order serve both directions: parts of them recognise
 * names, and the whole tables answer lookups by kind.
 */
#include "app/core/instalirane_aplikacije.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/core/podesavanja.h"

namespace {

using Prvi = Podesavanja::Vrsta_Dugmeta_Prvi_Red;
using Drugi = Podesavanja::Vrsta_Dugmeta_Drugi_red;

constexpr int kFirstRowSlots = 4;
constexpr std::size_t kFirstRowFieldsRead = 4;  // the count and at most three names

// The returned views point into the caller's text and are valid only while it lives. There is at
// least one field, so front() can be used on the result: an empty list gives one empty field, and
// "2##" gives "2" and two empty ones.
std::vector<std::string_view> splitFields(std::string_view list) {
  std::vector<std::string_view> fields;
  for (;;) {
    std::size_t hash = list.find('#');
    fields.push_back(list.substr(0, hash));
    if (hash == std::string_view::npos) return fields;
    list.remove_prefix(hash + 1);
  }
}

// The whole field has to be a decimal integer: "3" gives 3, while "", " 3", "+3" and "3a" give
// nothing, as does a number too large for long long.
std::optional<long long> readCount(std::string_view field) {
  long long count = 0;
  const char* end = field.data() + field.size();
  auto [stop, error] = std::from_chars(field.data(), end, count);
  if (error != std::errc() || stop != end || field.empty()) return std::nullopt;
  return count;
}

// Button counts of the layouts: a negative count from the native side still
// leaves one button.
int buttonCount(long long count, long long most) { return static_cast<int>(std::clamp(count, 0LL, most - 1) + 1); }

// An entry's position in the table must equal the numeric value of its kind, because
// secondRowPackage uses the kind as an index.
struct SecondRowPackage {
  std::string_view package;
  Drugi kind;
};
// Every second-row kind, in kind order.
constexpr std::array<SecondRowPackage, 22> kSecondRow{{
    {"com.facebook.orca", Drugi::ima_facebook_mess},
    {"com.viber.voip", Drugi::ima_viber},
    {"com.dropbox.android", Drugi::ima_dropbox},
    {"com.skype.raider", Drugi::ima_skype},
    {"com.google.android.talk", Drugi::ima_gtalk},
    {"com.whatsapp", Drugi::ima_whatsapp},
    {"com.google.android.apps.plus", Drugi::ima_gappsplus},
    {"com.tumblr", Drugi::ima_tumblr},
    {"jp.naver.line.android", Drugi::ima_line},
    {"com.tencent.mm", Drugi::ima_tencent},
    {"com.google.android.apps.messaging", Drugi::ima_gappsmessenger},
    {"com.kakao.talk", Drugi::ima_kakaotalk},
    {"kik.android", Drugi::ima_kik},
    {"com.snapchat.android", Drugi::ima_snapchat},
    {"com.linecorp.conference", Drugi::ima_lineconference},
    {"com.bbm", Drugi::ima_bbm},
    {"com.sgiggle.production", Drugi::ima_sgiggle},
    {"com.chopchat.mobile", Drugi::ima_chopchat},
    {"com.renren.xiaonei.android", Drugi::ima_renren},
    {"com.tencent.WBlog", Drugi::ima_tencentWB},
    {"com.tencent.mobileqq", Drugi::ima_tencent_mobileqq},
    {"default_share", Drugi::default_dugme},  // the closing button, never read from a list
}};
// The second row's messengers beyond the three with slot limits of their own.
constexpr std::span<const SecondRowPackage> kOtherMessengers(kSecondRow.data() + 3, 18);

// The package com.tencent.mm is in both tables, as Wechat here and as ima_tencent in the second
// row, so each list has to be matched against its own row's table.
struct FirstRowPackage {
  std::string_view package;
  Prvi kind;
};
// Every first-row kind, in kind order; Save and none share nothing.
constexpr std::array<FirstRowPackage, 10> kFirstRow{{
    {"", Prvi::Save},
    {"com.instagram.android", Prvi::Instagram},
    {"com.facebook.katana", Prvi::Facebook},
    {"com.twitter.android", Prvi::Twitter},
    {"com.sina.weibo", Prvi::Weibo},
    {"com.tencent.mm", Prvi::Wechat},
    {"com.vkontakte.android", Prvi::VK},
    {"ru.ok.android", Prvi::OK},
    {"default_share", Prvi::DefaultShare},
    {"", Prvi::none},
}};
// The first row's third social app: whichever of these comes first.
constexpr std::span<const FirstRowPackage> kThirdSocialApps(kFirstRow.data() + 3, 5);

// Compares names exactly, including case. The result points into the static table, and null means
// the name is not in the given range.
template <class Table>
auto findPackage(const Table& table, std::string_view package) -> const typename Table::element_type* {
  auto found = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.package == package; });
  return found == table.end() ? nullptr : &*found;
}

}  // namespace

bool readFirstShareRow(std::string_view list, Podesavanja& podesavanja) {
  std::vector<std::string_view> fields = splitFields(list);
  std::optional<long long> count = readCount(fields.front());
  if (!count) return false;
  // The count is clamped to 0 to 3 before the closing button is added: 2 gives 3 buttons, 9 gives
  // 4 and -5 gives 1.
  podesavanja.share_varijanta_prvi_red = buttonCount(*count, kFirstRowSlots);
  auto& slots = podesavanja.Dugme_Prvi_Red;
  int known = 0;
  // Only fields 1 to 3 are read, so known ends at 3 at most and the closing button lands at index
  // 3 at the latest.
  for (std::size_t i = 1; i < std::min(fields.size(), kFirstRowFieldsRead); ++i) {
    std::string_view package = fields[i];
    if (package == "com.instagram.android") {
      slots[0] = Prvi::Instagram;
    } else if (package == "com.facebook.katana") {
      if (known <= 1) slots[known] = Prvi::Facebook;
    } else if (const auto* social = findPackage(kThirdSocialApps, package)) {
      if (known <= 2) slots[known] = social->kind;
    } else {
      // Skipping the increment lets the next known app take this place, so an unknown name leaves
      // no gap in the row.
      continue;
    }
    ++known;
  }
  // For example "2#com.instagram.android#com.vkontakte.android" ends with known at 2: the slots
  // are Instagram, VK and DefaultShare, and the button count is 3.
  slots[known] = Prvi::DefaultShare;
  return true;
}

bool readSecondShareRow(std::string_view list, Podesavanja& podesavanja) {
  std::vector<std::string_view> fields = splitFields(list);
  std::optional<long long> count = readCount(fields.front());
  if (!count) return false;
  // The limit here only guards the conversion: the count stops one below the largest int, so
  // adding one cannot overflow.
  podesavanja.share_varijanta_drugi_red = buttonCount(*count, std::numeric_limits<int>::max());
  auto& slots = podesavanja.Dugme_Drugi_red;
  std::size_t known = 0;
  // All names are read, and known may count past the end of the row; the limits on known in the
  // branches keep the writes inside it. "2#com.viber.voip#com.whatsapp" gives ima_viber,
  // ima_whatsapp and default_dugme.
  for (std::size_t i = 1; i < fields.size(); ++i) {
    std::string_view package = fields[i];
    if (package == "com.facebook.orca") {
      slots[0] = Drugi::ima_facebook_mess;
    } else if (package == "com.viber.voip") {
      if (known <= 1) slots[known] = Drugi::ima_viber;
    } else if (package == "com.dropbox.android") {
      if (known <= 2) slots[known] = Drugi::ima_dropbox;
    } else if (const auto* messenger = findPackage(kOtherMessengers, package)) {
      if (known <= 3) slots[known] = messenger->kind;
    } else {
      continue;
    }
    ++known;
  }
  // With five or more names the row is full and gets no closing button.
  if (known < slots.size()) slots[known] = Drugi::default_dugme;
  return true;
}

// A value outside the table gives an empty view, the same answer that Save and none get from their
// entries.
std::string_view firstRowPackage(Prvi kind) {
  auto i = static_cast<std::size_t>(kind);
  return i < kFirstRow.size() ? kFirstRow[i].package : std::string_view();
}

// The kind default_dugme gives "default_share" from the last entry, a text the list parser does
// not accept as a package name.
std::string_view secondRowPackage(Drugi kind) {
  auto i = static_cast<std::size_t>(kind);
  return i < kSecondRow.size() ? kSecondRow[i].package : std::string_view();
}
