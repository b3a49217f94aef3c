/*
 * Assembles the look chooser under a screen's root. The catalogue component is filled first
 * because the later parts are handed it: the caption builder takes it directly, the strip takes
 * the catalogue and caption objects, and the tile pictures take it along with the graded picture.
 * `picture.effects` must not be null, as its object is read at once.
 */
#include "app/scene/look_controls.h"

#include <cstdio>
#include <tuple>

#include "app/effects/kontrola_efekata.h"
#include "app/effects/tile_pictures.h"
#include "app/scene/capture_buttons.h"
#include "app/scene/effect_strip.h"
#include "app/scene/look_caption.h"
#include "app/scene/scene_parts.h"
#include "engine/assets/asset_cache.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"

using namespace engine;
using namespace scene_parts;

namespace {
constexpr int kLutSlots = 61;
}  // namespace

LookControls addLookControls(Engine& engine, SceneObject& root, const GradedPicture& picture,
                             std::vector<SceneObject*> vinjete) {
  SceneObject& catalogue = engine.scene().createObject("kontrola_efekata", &root);
  kontrolaEfekata& efekti = catalogue.addComponent<kontrolaEfekata>();
  efekti.kamera_sa_efektom = &picture.effects->object();
  for (int slot = 0; slot < kLutSlots; ++slot) {
    char name[32];
    // Numbering starts at 0, so the files run from lut_00.png to lut_60.png and are appended in
    // that order.
    std::snprintf(name, sizeof name, "Looks/lut_%02d.png", slot);
    efekti.filteri.push_back(engine.assets().textureInBackground(name));
  }
  efekti.vinjete = std::move(vinjete);
  // In front of the strip, beside its tiles' window.
  for (auto [field, name, icon] :
       {std::tuple{&kontrolaEfekata::dugme_prethodni_efekat, "dugme_prethodni_efekat", 0xe5cbu},
        std::tuple{&kontrolaEfekata::dugme_sledeci_efekat, "dugme_sledeci_efekat", 0xe5ccu}}) {
    // Both arrows start at the same spot; the returned pointers let the screen's layout place
    // them.
    SceneObject& arrow = addButton(engine, catalogue, name, {0, 0, -8}, {1, 1}, capture_buttons::kButtonFace);
    addIcon(engine, arrow, "Ikona", icon, 0.7f);
    efekti.*field = &arrow;
  }
  // The selected tile is framed and the name fades in over the preview, so
  // this caption keeps its text out of sight.
  efekti.redni_broj_i_ime = &addText(engine, catalogue, "redni_broj_i_ime", "", {}, 0.26f);
  efekti.redni_broj_i_ime->object().setActive(false);
  // The look-name caption that fades in over the preview comes with its own controller.
  SceneObject& caption = engine.scene().createObject("Fade_Ime_Efekta", &root);
  buildLookCaption(engine, caption, efekti);
  SceneObject& strip = buildEffectStrip(engine, root, EffectStripRefs{&catalogue, &caption});
  TilePictures& pictures = strip.addComponent<TilePictures>();
  pictures.row = strip.findChild("Parent_za_dugmice");
  // The lookup is dereferenced at once, so `root` must hold "KameraZaTraku" with a Camera by now.
  pictures.stripCamera = root.findChild("KameraZaTraku")->getComponent<Camera>();
  pictures.effects = picture.effects;
  pictures.quad = picture.quad;
  pictures.material = picture.material;
  pictures.catalogue = &efekti;
  // The fields are filled by position and share one type, so a swapped pair would still compile.
  return {&catalogue, &caption, &strip, efekti.dugme_prethodni_efekat, efekti.dugme_sledeci_efekat};
}
