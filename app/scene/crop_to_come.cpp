/*
 * Builds a plain notice screen from a title, a two-line message and a back button, then gives a
 * ScreenToCome on the root the button, the message and the screen to return to.
 */
#include "app/scene/crop_to_come.h"

#include "app/scene/scene_parts.h"
#include "app/scene/screen_to_come.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"

using namespace engine;
using namespace scene_parts;

SceneObject& buildCropToCome(Engine& engine, SceneObject& home) {
  SceneObject& root = engine.scene().createObject("Crop");
  // Switched off before it gets children, so the half-built screen is not active.
  root.setActive(false);
  addText(engine, root, "Naslov", "Crop", {0, 4.62f, 0}, 0.45f);
  addText(engine, root, "Tekst", "Framing a picked picture\ncomes in a later version.", {0, 0.5f, 0}, 0.3f);
  SceneObject& back = addButton(engine, root, "dugme_back", {-2.2f, 4.62f, 0}, {0.7f, 0.7f}, {0.16f, 0.17f, 0.2f, 1});
  addIcon(engine, back, "Ikona", 0xe5c4, 0.5f);
  auto& toCome = root.addComponent<ScreenToCome>();
  toCome.poruka = "framing a picked picture is not built yet; the picture's path is stored";
  toCome.dugme_zatvori = &back;
  toCome.povratak = &home;
  toCome.backZatvara = true;
  return root;
}
