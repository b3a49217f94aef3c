#pragma once

namespace engine {
class Engine;
}
class Spisak_Tekstova;

// The text catalogue's object "Spisak_Tekstova" with every fixed text of the
// screens tied to its entry of the language files. Build it after the
// screens, whose text objects it looks up by path.
Spisak_Tekstova& buildTextCatalogue(engine::Engine& engine, bool languageKeys);
