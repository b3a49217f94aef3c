// The scene the app shows until its screens are built: the live camera in the
// square preview window, a row of buttons and a few captions. It exercises
// every part of the engine a screen uses.
#include <string>

#include "app/scene/live_preview.h"
#include "engine/assets/asset_cache.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine.h"
#include "hosts/common/scene_entry.h"

using namespace engine;

namespace {

// Splits the picture between the two cameras: the main camera's mask has every bit but bit 8, the
// effects camera's mask has bit 8 alone. An object left off this layer does not show in the
// preview window.
constexpr int kPreviewLayer = 8;

// With a half-height of 5 the camera sees 10 world units from top to bottom whatever the screen's
// size. The positions below rely on that: y 4.62 is close to the top edge, y -4.3 close to the
// bottom.
Camera& addCamera(Scene& scene, const char* name, float depth) {
  SceneObject& o = scene.createObject(name);
  o.setLocalPosition({0, 0, -10});
  Camera& c = o.addComponent<Camera>();
  c.orthographicSize = 5;
  c.depth = depth;
  return c;
}

// The quad and the collider are both one unit wide in the button's own space, and the object's
// scale brings the button down to 0.9.
void addButton(Scene& scene, SceneObject& parent, const std::string& name, Vec3 position, Color color) {
  SceneObject& button = scene.createObject(name, &parent);
  button.setLocalPosition(position);
  button.setLocalScale({0.9f, 0.9f, 1});
  button.addComponent<QuadRenderer>(makeMaterial({}, color));
  button.addComponent<BoxCollider>(Vec3{1, 1, 0.1f});
}

void addCaption(Scene& scene, SceneObject& parent, const std::string& name, const std::string& text, Vec3 position,
                int fontSize) {
  SceneObject& o = scene.createObject(name, &parent);
  o.setLocalPosition(position);
  TextMesh& t = o.addComponent<TextMesh>();
  t.text = text;
  t.fontSize = fontSize;
  t.characterSize = 0.5f;
  t.sortingOrder = 10;
}

}  // namespace

void buildScene(Engine& engine) {
  Scene& scene = engine.scene();
  Vec2 screen = engine.screenSize();

  Camera& main = addCamera(scene, "Main Camera", 0);
  main.cullingMask = ~(1u << kPreviewLayer);
  main.background = {0.08f, 0.08f, 0.1f, 1};

  // The square preview window: as wide as the screen, its top edge at 0.93
  // of the screen height.
  Camera& effects = addCamera(scene, "KameraSaEfektima", 1);
  effects.cullingMask = 1u << kPreviewLayer;
  // On a 1080 by 1920 screen a is 840 / 1920 = 0.4375, so the window starts at 0.3675 and is
  // 0.5625 high: its top is at 0.93 and it measures 1080 by 1080 pixels.
  float a = (screen.y - screen.x) / screen.y;
  effects.viewport = {0, a - 0.07f, 1, 1 - a};

  SceneObject& quad = scene.createObject("SlikaPrava", &effects.object());
  quad.setLayer(kPreviewLayer);
  quad.setLocalPosition({0, 0, 1});
  auto material = makeMaterial();
  quad.addComponent<QuadRenderer>(material);
  // The component shares the quad's material, so the camera texture it sets there is what the quad
  // draws. It also takes the camera's half-height, to scale the quad to the full height of the
  // window.
  quad.addComponent<LivePreview>(material, effects.orthographicSize);

  SceneObject& ui = scene.createObject("HolderKamera");
  float halfWidth = 5 * screen.x / screen.y;
  // The names and the colours are paired by index, so both arrays need an entry for each of the
  // loop's five steps.
  const char* names[] = {"switch_kamera_dugme", "screenshot_dugme", "dugme_timer", "dugme_flashlight", "dugme_settings"};
  const Color colors[] = {{0.3f, 0.6f, 0.9f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.9f, 0.7f, 0.2f, 1},
                          {0.6f, 0.4f, 0.9f, 1}, {0.5f, 0.5f, 0.5f, 1}};
  for (int i = 0; i < 5; ++i) {
    // Cuts the width into five equal columns and takes the middle of each. At 9:16 halfWidth is
    // 2.8125, a column is 1.125 wide and the centres run -2.25, -1.125, 0, 1.125, 2.25.
    float x = -halfWidth + halfWidth * 2 * (i + 0.5f) / 5;
    addButton(scene, ui, names[i], {x, -3.2f, 0}, colors[i]);
  }
  addCaption(scene, ui, "NaslovCamera", "Vistora", {0, 4.62f, 0}, 11);
  addCaption(scene, ui, "ImeEfekta", "Casual", {0, -1.9f, 0}, 8);
  addCaption(scene, ui, "Pozdrav", "Selfie camera · Камера", {0, -4.3f, 0}, 6);
}
