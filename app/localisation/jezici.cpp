/*
 * Holds the language table and finds a language's position by a linear search for its name.
 */
#include "app/localisation/jezici.h"

namespace jezici {

namespace {
constexpr const char* kLatin = "Noto Sans";
}  // namespace

const std::array<Jezik, kBrojJezika>& svi() {
  // Row order fixes each index, so English must stay first to match kEngleski. The name in a row
  // also leads to the text file and is the saved choice: after a renaming, a saved old name falls
  // back to English. A missing row would still compile, but leave a null ime for indeks to compare
  // with.
  static const std::array<Jezik, kBrojJezika> table{{
      {"Engleski", "en", kLatin, false},
      {"Francuski", "fr", kLatin, false},
      {"Spanski", "es", kLatin, false},
      {"Ruski", "ru", kLatin, false},
      {"Portugalski", "pt", kLatin, false},
      {"Nemacki", "de", kLatin, false},
      {"Italijanski", "it", kLatin, false},
      {"Arapski", "ar", "Noto Sans Arabic", true},
      {"Indonezanski", "id", kLatin, false},
      {"Malajski", "ms", kLatin, false},
      {"Tajlandski", "th", "Noto Sans Thai", false},
      {"Turski", "tr", kLatin, false},
      {"Poljski", "pl", kLatin, false},
      {"Holandski", "nl", kLatin, false},
      {"Danski", "da", kLatin, false},
      {"Vijetnamski", "vi", kLatin, false},
      {"Srpski", "sr", kLatin, false},
      {"Hrvatski", "hr", kLatin, false},
      {"Rumunski", "ro", kLatin, false},
      {"Ceski", "cs", kLatin, false},
      {"Koreanski", "ko", "Noto Sans CJK KR", false},
      {"Madjarski", "hu", kLatin, false},
      {"Kineski", "zh-CN", "Noto Sans CJK SC", false},
      {"Svedski", "sv", kLatin, false},
      {"Japanski", "ja", "Noto Sans CJK JP", false},
      {"Norveski", "nb", kLatin, false},
  }};
  return table;
}

std::optional<int> indeks(std::string_view ime) {
  for (int i = 0; i < kBrojJezika; ++i)
    if (ime == svi()[static_cast<std::size_t>(i)].ime) return i;
  return std::nullopt;
}

}  // namespace jezici
