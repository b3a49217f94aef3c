#include "app/scene/effect_strip.h"

#include <algorithm>

#include "app/core/app_context.h"
#include "app/core/podesavanja.h"
#include "app/effects/kontrola_efekata.h"
#include "app/effects/kontroler_poredjaj_efekte.h"
#include "app/effects/slajder_i_kliker.h"
#include "app/effects/slajder_za_efekte.h"
#include "app/scene/scene_parts.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {
const Color kButtonColor{0.22f, 0.23f, 0.27f, 1};
const Color kHighlightColor{0.95f, 0.62f, 0.15f, 1};
const Color kBackgroundColor{0, 0, 0, 0.35f};

// The label lies on the lower part of its button, where the highlight goes.
constexpr float kLabelDrop = 0.416f;

SceneObject& addButton(Engine& engine, SceneObject& row, int look, std::vector<TextMesh*>& labels) {
  SceneObject& button = scene_parts::addButton(engine, row, Podesavanja::imena_efekata[static_cast<std::size_t>(look)],
                                               {}, {1, 1}, kButtonColor);
  // Placed where the order map puts it already, so the highlight finds it
  // on the first selection, before the map has run.
  int slot = kontrolerPoredjajEfekte::VratiIndeksEfekta(look);
  button.setLocalPosition(kontrolerPoredjajEfekte::niz_pozicija_efekata[static_cast<std::size_t>(slot - 1)]);
  labels.push_back(&scene_parts::addText(engine, button, "Tekst", {}, {0, -kLabelDrop, -0.1f}, 0.2f));
  return button;
}

SceneObject& addHighlight(Scene& scene, SceneObject& row) {
  SceneObject& highlight = scene.createObject("Selektovan_efekat", &row);
  highlight.setLocalPosition({0, -kLabelDrop, -0.25f});
  highlight.setLocalScale({1, 0.24f, 1});
  highlight.addComponent<QuadRenderer>(makeMaterial({}, kHighlightColor)).sortingOrder = 1;
  return highlight;
}

}  // namespace

SceneObject& buildEffectStrip(Engine& engine, SceneObject& parent, const EffectStripRefs& refs) {
  Scene& scene = engine.scene();
  SceneObject& strip = scene.createObject("Slajder_i_kliker", &parent);
  // Off while it is put together: its activation selects a look.
  strip.setActive(false);
  strip.setLocalPosition({0.22f, -2, -7.5f});
  strip.setLocalScale({1.08f, 1.08f, 1});

  SceneObject& row = scene.createObject("Parent_za_dugmice", &strip);
  std::vector<TextMesh*> labels;
  int count =
      std::min(appContext(engine).podesavanja.ukupan_broj_efekata, static_cast<int>(Podesavanja::imena_efekata.size()));
  for (int look = 0; look < count; ++look) addButton(engine, row, look, labels);
  SceneObject& highlight = addHighlight(scene, row);
  row.addComponent<kontrolerPoredjajEfekte>();

  SceneObject& sliderObject = scene.createObject("skripta_za_slajder", &strip);
  Slajder_I_Kliker& slider = sliderObject.addComponent<Slajder_I_Kliker>();
  slider.objekat_koji_se_pomera = &row;
  slider.parent_od_dugmica = &row;
  slider.pozadina_za_kliktanje =
      &scene_parts::addButton(engine, strip, "pozadina_za_kliktanje", {0, -0.05f, 0.3f}, {8, 1.4f}, kBackgroundColor);

  SlajderZaEfekte& controller = strip.addComponent<SlajderZaEfekte>();
  controller.kontrola_efekata = refs.kontrola_efekata;
  controller.Selektovan_efekat = &highlight;
  controller.Parent_za_dugmice = &row;
  controller.Fade_Ime_Efekta = refs.Fade_Ime_Efekta;
  controller.skripta_za_slajder = &sliderObject;
  controller.tekstovi_ispod_efekata = std::move(labels);

  if (refs.kontrola_efekata)
    if (auto* catalogue = refs.kontrola_efekata->getComponent<kontrolaEfekata>()) catalogue->Slajder_i_kliker = &strip;

  strip.setActive(true);
  return strip;
}
