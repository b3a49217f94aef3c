#pragma once
#include <string_view>

#include "app/core/podesavanja.h"

// The names of the state enums, as the dump shows them.
std::string_view nameOf(Podesavanja::StanjeAplikacije value);
std::string_view nameOf(Podesavanja::AspecRatio value);
std::string_view nameOf(Podesavanja::UlazUGaleriju value);
std::string_view nameOf(Podesavanja::Prelazi_Iz_Ekrana_U_Ekran value);
std::string_view nameOf(Podesavanja::Vrsta_Dugmeta_Prvi_Red value);
std::string_view nameOf(Podesavanja::Vrsta_Dugmeta_Drugi_red value);
