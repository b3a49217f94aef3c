/*
 * Picks the app's name for the user's language from the locale variables. They are tried in a
 * fixed order, each value is cut down to a bare lower-case code, and the first code that names a
 * language is looked up in a table. English is the answer both when no variable names a language
 * and when the table lacks the one named.
 */
#include "hosts/desktop/native/desktop_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace hosts {
namespace {

struct Language {
  std::string_view code;  // ISO 639-1, and the older codes some systems still use
  std::string_view name;
};
constexpr std::array<Language, 30> kLanguages{{
    {"en", "Engleski"}, {"fr", "Francuski"},   {"es", "Spanski"},   {"ru", "Ruski"},        {"pt", "Portugalski"},
    {"de", "Nemacki"},  {"it", "Italijanski"}, {"ar", "Arapski"},   {"id", "Indonezanski"}, {"in", "Indonezanski"},
    {"ms", "Malajski"}, {"th", "Tajlandski"},  {"tr", "Turski"},    {"pl", "Poljski"},      {"nl", "Holandski"},
    {"da", "Danski"},   {"vi", "Vijetnamski"}, {"sr", "Srpski"},    {"hr", "Hrvatski"},     {"ro", "Rumunski"},
    {"cs", "Ceski"},    {"ko", "Koreanski"},   {"hu", "Madjarski"}, {"zh", "Kineski"},      {"sv", "Svedski"},
    {"ja", "Japanski"}, {"no", "Norveski"},    {"nb", "Norveski"},  {"nn", "Norveski"},     {"mo", "Rumunski"},
}};
constexpr std::string_view kEnglish = "Engleski";

// "fr_FR.UTF-8@euro" -> "fr"; LANGUAGE may list several ("sr@latin:en").
std::string codeOf(std::string_view locale) {
  // Without a colon, find gives npos and substr keeps the whole text; the cut at the suffix works
  // the same way.
  locale = locale.substr(0, locale.find(':'));
  std::size_t end = locale.find_first_of("_.@");
  std::string code(locale.substr(0, end));
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
  return code;
}

}  // namespace

std::string appLanguageName(const engine::EnvironmentLookup& environment) {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::optional<std::string> value = environment(variable);
    if (!value || value->empty()) continue;
    std::string code = codeOf(*value);
    // "C" and "POSIX" say nothing about the user's language.
    if (code == "c" || code == "posix") continue;
    for (const Language& language : kLanguages)
      if (language.code == code) return std::string(language.name);
    // A language missing from the table ends the search: LC_ALL=fi_FI with LANG=fr_FR gives
    // English, not French.
    return std::string(kEnglish);
  }
  return std::string(kEnglish);
}

}  // namespace hosts
