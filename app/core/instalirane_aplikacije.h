#pragma once
#include <string_view>

#include "app/core/podesavanja.h"

// The native side's lists of installed apps, "#"-separated: field 0 a count,
// then package names in the native side's priority order. They set the kinds
// and the button counts of the share menu's two rows in Podesavanja, which
// the rows read each time they are shown. A list whose field 0 is no decimal
// integer changes nothing (false); unknown package names are skipped.
bool readFirstShareRow(std::string_view list, Podesavanja& podesavanja);
bool readSecondShareRow(std::string_view list, Podesavanja& podesavanja);

// The package string a share button of that kind hands to the gallery's
// share; empty for the first row's Save and none.
std::string_view firstRowPackage(Podesavanja::Vrsta_Dugmeta_Prvi_Red kind);
std::string_view secondRowPackage(Podesavanja::Vrsta_Dugmeta_Drugi_red kind);
