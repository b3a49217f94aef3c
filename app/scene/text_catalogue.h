#pragma once
#include <vector>

#include "app/localisation/text_fit.h"

namespace engine {
class Engine;
}
class Spisak_Tekstova;

// The text catalogue's object "Spisak_Tekstova" with every fixed text of the
// screens tied to its entry of the language files. Build it after the
// screens, whose text objects it looks up by path.
Spisak_Tekstova& buildTextCatalogue(engine::Engine& engine, bool languageKeys);

// Texts whose strings the screens set themselves (the status line, the
// countdown, the self-timer's length, the short notice) with the entries
// they show: they take the language's font only.
const std::vector<text_fit::RunTimeText>& runTimeTexts();
