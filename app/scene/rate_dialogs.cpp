/*
 * Builds two question dialogs with one helper, then connects their buttons to their controllers.
 * The helper returns just the dialog, so the buttons are found again by object name: the names in
 * the answer lists must match those in the lookups. Both dialogs are complete before any wiring,
 * since the first controller points to the second dialog.
 */
#include "app/scene/rate_dialogs.h"

#include <algorithm>
#include <string>

#include "app/core/sorting_layers.h"
#include "app/dialogs/kontrola_rate_dijalog1.h"
#include "app/dialogs/kontrola_rate_dijalog2.h"
#include "app/scene/scene_parts.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"

using namespace engine;
using namespace scene_parts;

namespace {

constexpr Color kShade{0, 0, 0, 0.65f};
constexpr Color kPanelFace{0.96f, 0.96f, 0.97f, 1};
constexpr Color kTextColour{0.1f, 0.1f, 0.12f, 1};
constexpr Color kOkFace{0.93f, 0.35f, 0.3f, 1};
constexpr Color kOtherFace{0.8f, 0.81f, 0.84f, 1};
// In front of everything on the screens (the camera's strip reaches z -8),
// behind the main camera's near plane.
constexpr float kDialogZ = -9;
constexpr float kButtonHeight = 0.65f;
constexpr Vec2 kPanelSize{4.8f, 3.4f};
constexpr float kBackSide = 0.5f;

// `name` becomes the button's object name, used for lookup, while `label` is the text on it.
struct Answer {
  const char* name;
  const char* label;
  Color face;
};

// The panel with its question, the answers in a row below and a back
// button in the panel's corner.
SceneObject& addDialog(Engine& engine, const char* name, const std::string& question,
                       std::initializer_list<Answer> answers) {
  SceneObject& dialog = engine.scene().createObject(name);
  dialog.setActive(false);
  dialog.setLocalPosition({0, 0, kDialogZ});
  addBackdrop(engine, dialog, 0, kShade);
  // addButton gives the panel a collider too, so the back and answer buttons sit at z -0.2, in
  // front of its -0.1, to receive their own taps.
  SceneObject& panel = addButton(engine, dialog, "Panel", {0, 0.2f, -0.1f}, kPanelSize, kPanelFace);
  addText(engine, panel, "Pitanje", question, {0, 0.7f, -0.01f}, 0.27f).color = kTextColour;
  // The panel reaches x 2.4 and y 1.9; this button reaches 2.3 and 1.8, leaving 0.1 on both sides
  // of the corner.
  SceneObject& back =
      addButton(engine, dialog, "dugme_back", {2.05f, 1.55f, -0.2f}, {kBackSide, kBackSide}, kOtherFace);
  addIcon(engine, back, "Ikona", 0xe5cd, 0.35f, kTextColour);  // close
  // The answers share a row 4.2 wide, centred on x 0. Three get 1.4 each, with centres at -1.4, 0
  // and 1.4 and faces 1.25 wide; two get 2.1 each, centred at -1.05 and 1.05.
  float width = 4.2f / static_cast<float>(answers.size());
  float x = -2.1f + width / 2;
  for (const Answer& answer : answers) {
    SceneObject& button =
        addButton(engine, dialog, answer.name, {x, -0.7f, -0.2f}, {width - 0.15f, kButtonHeight}, answer.face);
    addText(engine, button, "Tekst", answer.label, {0, 0, -0.01f}, 0.26f).color = kTextColour;
    x += width;
  }
  // The back button's 0.5 side is the smallest dimension here, so it decides how far the dialog is
  // enlarged for touch.
  fitDialog(dialog, engine.screenSize(), kPanelSize.x, std::min(kBackSide, kButtonHeight));
  return dialog;
}

// Searches direct children and returns the first match, or null. Buttons must therefore hang on
// the dialog itself, not on its panel.
SceneObject* child(SceneObject& dialog, const char* name) {
  for (const auto& c : dialog.children())
    if (c->name() == name) return c.get();
  return nullptr;
}

}  // namespace

RateDialogs buildRateDialogs(Engine& engine) {
  SceneObject& first =
      addDialog(engine, "RateDijalog_1", "Do you like Vistora?",
                {{"dugme_no", "No", kOtherFace}, {"dugme_maybe", "Maybe", kOtherFace}, {"dugme_ok", "Yes!", kOkFace}});
  SceneObject& second = addDialog(engine, "RateDijalog_2", "Glad to hear it!\nWould you rate it in the store?",
                                  {{"dugme_no", "No, thanks", kOtherFace}, {"dugme_ok", "Rate", kOkFace}});
  // The layer is set after the dialogs are built, because setSortingLayer reaches just the
  // renderers that exist when it runs. The layer name must be known, as the lookup result is
  // dereferenced directly.
  setSortingLayer(first, *sortingLayerIndex("Dijalozi"));
  setSortingLayer(second, *sortingLayerIndex("Dijalozi"));

  auto& one = first.addComponent<kontrolaRateDijalog1>();
  one.dugme_back = child(first, "dugme_back");
  one.dugme_ok = child(first, "dugme_ok");
  one.dugme_maybe = child(first, "dugme_maybe");
  one.dugme_no = child(first, "dugme_no");
  one.RateDijalog2 = &second;
  // The second dialog has no "maybe" answer, so there is none to connect.
  auto& two = second.addComponent<kontrolaRateDijalog2>();
  two.dugme_back = child(second, "dugme_back");
  two.dugme_ok = child(second, "dugme_ok");
  two.dugme_no = child(second, "dugme_no");
  return {&first, &second};
}
