/*
 * Fills the caption object with a shadow text and a bold main text, gives the main one an animator
 * and hands it to the catalogue. The fade component is added last, when the texts and the animator
 * exist.
 */
#include "app/scene/look_caption.h"

#include "app/effects/fade_ime_efekta.h"
#include "app/effects/kontrola_efekata.h"
#include "app/scene/scene_parts.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_parser.h"
#include "engine/assets/asset_cache.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {
// Over the preview window; the camera screen's layout moves it for the screen.
constexpr Vec3 kMesto{0, 3.45f, -0.5f};
constexpr float kVisinaSlova = 0.6f;
}  // namespace

void buildLookCaption(Engine& engine, SceneObject& caption, kontrolaEfekata& efekti) {
  caption.setLocalPosition(kMesto);
  // The shadow is offset 0.03 right and down, and 0.01 back to stay behind the name.
  TextMesh& senka = scene_parts::addText(engine, caption, "Senka", "", {0.03f, -0.03f, 0.01f}, kVisinaSlova);
  senka.color = {0, 0, 0, 0.5f};
  TextMesh& ime = scene_parts::addText(engine, caption, "Ime", "", {}, kVisinaSlova);
  ime.bold = true;
  Animator& animator = ime.object().addComponent<Animator>();
  // The clip is registered under the state name that FadeImeEfekta defines.
  animator.addState(FadeImeEfekta::kStanje, loadClip(engine.assets(), engine.log(), "Animations/textEffect.clip"));
  efekti.rich_tekst_efekta = &ime;
  caption.addComponent<FadeImeEfekta>();
}
