#pragma once
#include <string>
#include <string_view>

// Arabic interface text as the layout wants it: joined letter forms in
// visual right-to-left order, diacritic marks left out, the digits 0 to 9 as
// Arabic-Indic digits.
std::string shapeArabic(std::string_view logicalUtf8);
