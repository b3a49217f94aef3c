#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

// What the effect strip needs from the screen it stands on.
struct EffectStripRefs {
  engine::SceneObject* kontrola_efekata = nullptr;  // carries the look catalogue kontrolaEfekata
  engine::SceneObject* Fade_Ime_Efekta = nullptr;   // the look-name caption
};

// Builds the effect strip under parent and returns its object,
// "Slajder_i_kliker" (it carries SlajderZaEfekte), which stands in
// "Mesto_Trake", the node that fits the strip to the screen:
//   Parent_za_dugmice      the button row (kontrolerPoredjajEfekte): one
//                          tile per look, in look-number order, each with a
//                          collider, its picture "Slika" and its name under
//                          it, then the highlight Selektovan_efekat, a frame
//   skripta_za_slajder     the slider (Slajder_I_Kliker) that moves the row
//   pozadina_za_kliktanje  the background collider where a drag may start
// The row is drawn by its own camera, "KameraZaTraku", whose viewport is the
// strip's window, so tiles scrolled past its ends are not seen. The
// catalogue's Slajder_i_kliker is pointed at the strip. The strip comes to
// life (layout, stored selection) when it is first active in the scene.
engine::SceneObject& buildEffectStrip(engine::Engine& engine, engine::SceneObject& parent, const EffectStripRefs& refs);

// Where the strip goes, in world units of the main camera: its tiles'
// window (centred on `centreX`, `halfWidth` either side, top edge `top`)
// and the wider band behind it where a drag may start.
struct StripPlace {
  float centreX = 0;
  float halfWidth = 0;
  float top = 0;
  float bandHalfWidth = 0;
};

// The height of the strip's window when its tiles fill `halfWidth`, after
// the strip has laid itself out for the screen.
float effectStripHeight(const engine::SceneObject& strip, float halfWidth);

// Scales and moves the strip so that both end tiles fit the window, points
// its camera at the window and stretches the background over the band.
void placeEffectStrip(engine::SceneObject& strip, const StripPlace& place);
