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
// "Slajder_i_kliker" (it carries SlajderZaEfekte):
//   Parent_za_dugmice      the button row (kontrolerPoredjajEfekte): one
//                          button per look, in look-number order, each a quad
//                          with a collider and its name under it, then the
//                          highlight Selektovan_efekat
//   skripta_za_slajder     the slider (Slajder_I_Kliker) that moves the row
//   pozadina_za_kliktanje  the background collider where a drag may start
// The catalogue's Slajder_i_kliker is pointed at the strip. The strip comes
// to life (layout, stored selection) when it is first active in the scene.
engine::SceneObject& buildEffectStrip(engine::Engine& engine, engine::SceneObject& parent, const EffectStripRefs& refs);
