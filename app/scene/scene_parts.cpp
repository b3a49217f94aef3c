/*
 * Creates the small scene objects that screens are put together from, and returns references so
 * that callers can adjust the result. Positions are local to the parent. addButton is the base of
 * addLabelledButton, which adds an icon and a text to it, and utf8 turns icon code points into the
 * bytes a TextMesh holds. The sizing helpers assume the view 10 units high that addCamera sets up.
 */
#include "app/scene/scene_parts.h"

#include <algorithm>

#include "engine/animation/animation.h"
#include "engine/animation/clip_parser.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace scene_parts {

namespace {
// Encodes one code point as one to four UTF-8 bytes: the lead byte carries the top bits and each
// following byte six more. For example, 0xE5CD takes the three-byte branch and gives EE 97 8D. The
// caller must pass a valid code point.
std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}
}  // namespace

// Divides the short side by 11 in pixels, then converts to world units with 10 / screen.y. A 1080
// x 1920 screen gives about 0.51. When the width is not below the height, the result is 7.5 / 11,
// about 0.68, at any size.
float touchSide(Vec2 screen) { return (screen.x < screen.y ? screen.x : 0.75f * screen.y) / 11 * 10 / screen.y; }

void fitDialog(SceneObject& dialog, Vec2 screen, float panelWidth, float smallestButton) {
  constexpr float kMargin = 0.2f;
  float room = 10 * screen.x / screen.y - kMargin;
  // Enlarges for touch but lets the width limit win, even below 1. With a 4.8 panel and a 0.5
  // button, 1080 x 1920 gives about 1.02, while 1080 x 2400 leaves room for 4.3 and shrinks the
  // dialog to about 0.9.
  float scale = std::min(std::max(1.0f, touchSide(screen) / smallestButton), room / panelWidth);
  // The z scale stays 1 so that the depth offsets between the dialog's parts do not change.
  dialog.setLocalScale({scale, scale, 1});
}

void addSlideClips(Engine& engine, SceneObject& group) {
  Animation& slides = group.addComponent<Animation>();
  // A clip that fails to load is skipped and the others are still added.
  for (const char* clip : {"slika_na_levo", "slika_na_desno", "slika_s_desna", "slika_s_leva"})
    if (ClipPtr loaded = loadClip(engine.assets(), engine.log(), std::string("Animations/") + clip + ".clip"))
      slides.addClip(std::move(loaded));
}

Camera& addCamera(Engine& engine, const std::string& name, float depth) {
  SceneObject& o = engine.scene().createObject(name);
  o.setLocalPosition({0, 0, -10});
  Camera& c = o.addComponent<Camera>();
  // This is half the visible height; touchSide and fitDialog rely on the resulting 10 units.
  c.orthographicSize = 5;
  c.depth = depth;
  return c;
}

SceneObject& addButton(Engine& engine, SceneObject& parent, const std::string& name, Vec3 position, Vec2 size,
                       Color face) {
  SceneObject& button = engine.scene().createObject(name, &parent);
  button.setLocalPosition(position);
  button.addComponent<BoxCollider>(Vec3{size.x, size.y, 0.05f});
  // The plate is a child with its own scale, so icons and texts added to the button are not
  // stretched by its size.
  SceneObject& plate = engine.scene().createObject("Lice", &button);
  plate.setLocalScale({size.x, size.y, 1});
  plate.addComponent<QuadRenderer>(makeMaterial({}, face));
  return button;
}

TextMesh& addIcon(Engine& engine, SceneObject& parent, const std::string& name, char32_t codepoint, float height,
                  Color color) {
  SceneObject& o = engine.scene().createObject(name, &parent);
  // Slightly nearer the camera than the parent's plate, which lies at z 0.
  o.setLocalPosition({0, 0, -0.01f});
  TextMesh& t = o.addComponent<TextMesh>();
  t.text = utf8(codepoint);
  t.fontFamily = "Material Icons";
  t.fontSize = 10;
  t.characterSize = height;
  t.color = color;
  t.sortingOrder = 5;
  return t;
}

SceneObject& addLabelledButton(Engine& engine, SceneObject& parent, const std::string& name, Vec3 position, Vec2 size,
                               char32_t icon, const std::string& label, Color face) {
  SceneObject& button = addButton(engine, parent, name, position, size, face);
  float iconHeight = size.y * 0.55f;
  // For a 4 x 1 button the icon is centred at x -1.45 and the label starts at -0.95. The margins
  // follow the height, so wider buttons keep the same left edge.
  float left = -size.x / 2 + size.y * 0.55f;
  addIcon(engine, button, "Ikona", icon, iconHeight).object().setLocalPosition({left, 0, -0.01f});
  TextMesh& text = addText(engine, button, "Tekst", label, {left + size.y * 0.5f, 0, -0.01f}, size.y * 0.3f);
  // Anchored on the left so that longer labels grow to the right, away from the icon.
  text.anchor = TextAnchor::MiddleLeft;
  text.alignment = TextAlignment::Left;
  return button;
}

SceneObject& addBackdrop(Engine& engine, SceneObject& parent, float z, Color shade) {
  // Far larger than any screen, whatever its shape.
  constexpr float kSide = 40;
  SceneObject& backdrop = engine.scene().createObject("Pozadina_Dijaloga", &parent);
  backdrop.setLocalPosition({0, 0, z});
  // The collider does not depend on the shade, so a fully transparent backdrop still catches taps.
  backdrop.addComponent<BoxCollider>(Vec3{kSide, kSide, 0.05f});
  SceneObject& plate = engine.scene().createObject("Lice", &backdrop);
  plate.setLocalScale({kSide, kSide, 1});
  plate.addComponent<QuadRenderer>(makeMaterial({}, shade));
  return backdrop;
}

// Walks the whole subtree; renderers added afterwards keep their own layer until this is called
// again.
void setSortingLayer(SceneObject& object, int layer) {
  for (const auto& component : object.components())
    if (auto* renderer = dynamic_cast<Renderer*>(component.get())) renderer->sortingLayer = layer;
  for (const auto& child : object.children()) setSortingLayer(*child, layer);
}

TextMesh& addText(Engine& engine, SceneObject& parent, const std::string& name, const std::string& text, Vec3 position,
                  float height) {
  SceneObject& o = engine.scene().createObject(name, &parent);
  o.setLocalPosition(position);
  TextMesh& t = o.addComponent<TextMesh>();
  t.text = text;
  // The font size is fixed, and `height` sets the size through characterSize, as in addIcon.
  t.fontSize = 10;
  t.characterSize = height;
  t.sortingOrder = 5;
  return t;
}

}  // namespace scene_parts
