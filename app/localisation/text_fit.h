#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Camera;
class Engine;
class TextMesh;
}  // namespace engine
class Spisak_Tekstova;

// Whether the interface's texts stay inside their boxes in every language.
// A text's box is the button (collider) that holds it, or the screen for a
// free text, less a margin; a free text must also keep off the buttons of
// its screen. Sizes are taken as the main camera draws them.
namespace text_fit {

// A text the screens fill at run time and the entries it may show; "{}" in
// an entry is tried with every one of `brojevi`.
struct RunTimeText {
  const char* putanja;
  std::vector<int> unosi;
  std::vector<int> brojevi;
};

struct Prekoracenje {
  std::string jezik;
  int unos = 0;         // the entry of the language files it shows
  std::string putanja;  // the text object
  std::string tekst;
  engine::Rect kutija;   // world units
  engine::Rect granice;  // the text's box, world units
  std::string prepreka;  // the button it covers, or empty when it leaves its box
  float skalaKojaStaje;  // the entry's scale factor that would fit its box
  // The entry's horizontal offset that would fit it at its scale, when a
  // shift alone does (it leaves its box on one side only).
  std::optional<float> offsetKojiStaje;
};

// The world rectangle of `mesh` with its current text, empty when it draws nothing.
engine::Rect granice(engine::Engine& engine, const engine::Camera& camera, const engine::TextMesh& mesh);
// Every catalogue text and every run-time text in its current state, as the
// given language's strings; the language stays switched.
std::vector<Prekoracenje> proveriJezik(engine::Engine& engine, Spisak_Tekstova& katalog, int jezik,
                                       const std::vector<RunTimeText>& runTime);

}  // namespace text_fit
