/*
 * Both functions decode UTF-8 into ICU's UTF-16 string, change case under the named locale and
 * encode the result back.
 */
#include "app/localisation/text_case.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace text_case {

namespace {

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

std::string velikaSlova(std::string_view text, const char* locale) {
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  return utf8(s.toUpper(icu::Locale(locale)));
}

std::string prvoVeliko(std::string_view text, const char* locale) {
  icu::Locale rules(locale);
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  s.toLower(rules);
  if (s.isEmpty()) return {};
  // Steps over one code point, so a first character stored as a surrogate pair goes into head
  // whole instead of being cut in half.
  int32_t first = s.moveIndex32(0, 1);
  icu::UnicodeString head(s, 0, first);
  icu::UnicodeString rest(s, first);
  return utf8(head.toUpper(rules)) + utf8(rest);
}

}  // namespace text_case
