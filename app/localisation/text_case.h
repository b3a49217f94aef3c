#pragma once
#include <string>
#include <string_view>

// Case changes of interface texts on code points, with the rules of the
// interface language (Turkish dotted and dotless i only for Turkish).
namespace text_case {

std::string velikaSlova(std::string_view utf8, const char* locale);
// Lower case, then the first character in upper case; empty stays empty.
std::string prvoVeliko(std::string_view utf8, const char* locale);

}  // namespace text_case
