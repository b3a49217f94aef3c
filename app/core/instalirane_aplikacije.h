#pragma once
#include <string_view>

class Podesavanja;

// The native side's lists of installed apps, "#"-separated: field 0 a count,
// then package names in the native side's priority order. They set the kinds
// and the button counts of the share menu's two rows in Podesavanja, which
// the rows read each time they are shown. A list whose field 0 is no decimal
// integer changes nothing (false); unknown package names are skipped.
bool readFirstShareRow(std::string_view list, Podesavanja& podesavanja);
bool readSecondShareRow(std::string_view list, Podesavanja& podesavanja);
