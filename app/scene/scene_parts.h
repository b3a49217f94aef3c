#pragma once
#include <string>

#include "engine/core/math.h"

namespace engine {
class Camera;
class Engine;
class SceneObject;
class TextMesh;
}  // namespace engine

// Small builders the screens share.
namespace scene_parts {

// Layers: the preview quad is seen by the effects camera only, the
// vignettes by theirs, the effect strip's tiles by the strip's.
constexpr int kPreviewLayer = 8;
constexpr int kVignetteLayer = 9;
constexpr int kStripLayer = 10;

// 48 dp in the main camera's world units (half-height 5): 1/11 of a phone's
// short side; a landscape window counts as a 3:4 column of its height.
float touchSide(engine::Vec2 screen);
// Scales a dialog so that its smallest button reaches 48 dp and its panel
// stays inside the screen's width; phones keep the size it was drawn at.
void fitDialog(engine::SceneObject& dialog, engine::Vec2 screen, float panelWidth, float smallestButton);

engine::Camera& addCamera(engine::Engine& engine, const std::string& name, float depth);

// A flat button of the given size with a collider and a coloured face.
engine::SceneObject& addButton(engine::Engine& engine, engine::SceneObject& parent, const std::string& name,
                               engine::Vec3 position, engine::Vec2 size, engine::Color face);
// An icon from the Material Icons font, centred on its parent.
engine::TextMesh& addIcon(engine::Engine& engine, engine::SceneObject& parent, const std::string& name,
                          char32_t codepoint, float height, engine::Color color = engine::Color::white());
// A button with an icon on its left and a label beside it.
engine::SceneObject& addLabelledButton(engine::Engine& engine, engine::SceneObject& parent, const std::string& name,
                                       engine::Vec3 position, engine::Vec2 size, char32_t icon,
                                       const std::string& label, engine::Color face);
// A full-screen collider and dimmed plate at `z`, so that taps meant for the
// screen below land on it and do nothing.
engine::SceneObject& addBackdrop(engine::Engine& engine, engine::SceneObject& parent, float z, engine::Color shade);
// Draws every renderer under `object` in `layer`, above the lower layers.
void setSortingLayer(engine::SceneObject& object, int layer);
// The four slide clips of a picture group (Animations/*.clip) on a new
// animation player of the group.
void addSlideClips(engine::Engine& engine, engine::SceneObject& group);
engine::TextMesh& addText(engine::Engine& engine, engine::SceneObject& parent, const std::string& name,
                          const std::string& text, engine::Vec3 position, float height);

}  // namespace scene_parts
