#pragma once
#include <array>
#include <optional>
#include <string_view>

// The 26 interface languages. A language's name is its identifier in the
// preference store and the name of its text file; its position is its index.
namespace jezici {

inline constexpr int kBrojJezika = 26;
inline constexpr int kEngleski = 0;

struct Jezik {
  const char* ime;     // "Engleski"
  const char* locale;  // ICU / BCP 47 tag for case rules and the fonts' local forms
  const char* font;    // the font family its texts are set in
  bool rightToLeft;    // shaped into visual order before layout
};

const std::array<Jezik, kBrojJezika>& svi();
// The index of a name of the table (exact, case-sensitive), nullopt for any other text.
std::optional<int> indeks(std::string_view ime);

}  // namespace jezici
