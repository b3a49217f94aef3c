#include "app/scene/camera_layout.h"

#include <algorithm>
#include <cmath>

#include "app/scene/effect_strip.h"
#include "engine/graphics/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

using namespace engine;

namespace {

// The main camera sees 10 world units from the bottom edge to the top.
constexpr float kViewHeight = 10;

struct Sizes {
  float tool, shutter, gap;
};

Sizes mix(const Sizes& a, const Sizes& b, float t) {
  return {a.tool + (b.tool - a.tool) * t, a.shutter + (b.shutter - a.shutter) * t, a.gap + (b.gap - a.gap) * t};
}

void scaleTo(SceneObject* o, float width, float height) {
  if (o) o->setLocalScale({width, height, 1});
}

// A taller button whose icon keeps its shape: the object is scaled by the
// width, its collider and plate stretched to the height.
void sizeTall(SceneObject& o, float width, float height) {
  o.setLocalScale({width, width, 1});
  float tall = height / width;
  o.getComponent<BoxCollider>()->size.y = tall;
  if (SceneObject* plate = o.findChild("Lice")) plate->setLocalScale({1, tall, 1});
}

}  // namespace

void CameraScreenLayout::start() {
  Vec2 screen = engine().screenSize();
  float unit = kViewHeight / screen.y;  // world units per pixel
  float halfScreen = screen.x / 2 * unit;
  float dp = (screen.x < screen.y ? screen.x : 0.75f * screen.y) / 11 * unit;
  float edge = 0.1f * dp;

  PixelRect w = effects->pixelRect();
  if (window)
    w = {static_cast<int>(std::floor(window->x * screen.x)), static_cast<int>(std::floor(window->y * screen.y)),
         static_cast<int>(std::floor(window->width * screen.x)),
         static_cast<int>(std::floor(window->height * screen.y))};
  float windowHalf = w.width / 2.0f * unit;
  float windowCentre = (w.x + w.width / 2.0f - screen.x / 2) * unit;
  float windowTop = (w.y + w.height) * unit - kViewHeight / 2;
  float windowBottom = w.y * unit - kViewHeight / 2;
  float column = std::min(halfScreen, std::max(windowHalf, 0.375f * kViewHeight));

  // Back and settings: in the band over the window when it holds them.
  float band = kViewHeight / 2 - windowTop;
  float top = std::min(1.15f * dp, band - 2 * unit);  // a pixel clear of each edge
  Vec2 corner;
  if (top >= dp) {
    corner = {column - edge - top / 2, windowTop + band / 2};
  } else {
    top = 1.15f * dp;
    corner = {windowHalf + 1.5f * edge + top / 2, windowTop - top / 2};
    column = std::min(halfScreen, std::max(column, corner.x + top / 2 + edge));
  }
  Vec3 b = back->localPosition();
  back->setLocalPosition({windowCentre - corner.x, corner.y, b.z});
  scaleTo(back, top, top);
  Vec3 s = settings->localPosition();
  Vec3 node = settingsPlace->localPosition();
  settingsPlace->setLocalPosition({windowCentre + corner.x - s.x, corner.y - s.y, node.z});
  scaleTo(settings, top, top);

  // The strip's window between the arrows, no wider than the preview.
  float arrow = dp;
  float tilesHalf = std::min(windowHalf, column - edge - arrow - edge);
  float stripTop = windowBottom - 0.5f * edge;
  float stripHeight = effectStripHeight(*strip, tilesHalf);
  placeEffectStrip(*strip, {windowCentre, tilesHalf, stripTop, column});
  float stripMiddle = stripTop - stripHeight / 2;
  for (SceneObject* a : {previous, next}) {
    float x = (column - edge - arrow / 2) * (a == previous ? -1 : 1);
    a->setLocalPosition({windowCentre + x, stripMiddle, a->localPosition().z});
    sizeTall(*a, arrow, std::max(dp, stripHeight - edge));
  }

  // The two rows under the strip, as large as the room allows.
  const Sizes roomy{1.15f * dp, 1.65f * dp, 0.5f * dp}, tight{dp, 1.25f * dp, 0.1f * dp};
  float room = stripTop - stripHeight - (-kViewHeight / 2);
  auto need = [](const Sizes& z) { return z.tool + z.shutter + 3 * z.gap; };
  Sizes z = roomy;
  float spare = room - need(roomy);
  float extra = 0;
  if (spare < 0) {
    z = mix(tight, roomy, std::clamp((room - need(tight)) / (need(roomy) - need(tight)), 0.0f, 1.0f));
  } else {
    float more = std::min(spare / 3, 0.6f * dp);
    z.gap += more;
    extra = spare - 3 * more;  // under the strip, so the rows stay by the thumb
  }
  float toolY = stripTop - stripHeight - z.gap - extra - z.tool / 2;
  float shutterY = toolY - z.tool / 2 - z.gap - z.shutter / 2;

  // Stretch the controls' node so that its rows land there.
  float localTool = toolRowMarker->localPosition().y, localShutter = capture->localPosition().y;
  float widest = std::abs(capture->localPosition().x);
  for (SceneObject* o : sideButtons) widest = std::max(widest, std::abs(o->localPosition().x));
  float sx = (column - edge - z.tool / 2) / widest;
  float sy = (toolY - shutterY) / (localTool - localShutter);
  controls->setLocalScale({sx, sy, 1});
  Vec3 c = controls->localPosition();
  controls->setLocalPosition({windowCentre, toolY - sy * localTool, c.z});
  for (SceneObject* o : sideButtons) scaleTo(o, z.tool / sx, z.tool / sy);
  scaleTo(capture, z.shutter / sx, z.shutter / sy);

  // The look's name fades in over the lower part of the preview, clear of a face.
  Vec3 at = caption->localPosition();
  caption->setLocalPosition({windowCentre, windowBottom + 0.16f * (windowTop - windowBottom), at.z});
}

void CameraScreenLayout::placeTop(const capture_buttons::CaptureScreenTop& top) {
  back = top.back;
  settingsPlace = top.settingsPlace;
  settings = top.settings;
}

void CameraScreenLayout::placeLooks(const LookControls& looks) {
  previous = looks.previous;
  next = looks.next;
  strip = looks.strip;
  caption = looks.Fade_Ime_Efekta;
}

void CameraScreenLayout::describe(FieldVisitor& v) const {
  v.field("back", back);
  v.field("settings", settings);
  v.field("controls", controls);
  v.field("strip", strip);
  v.field("caption", caption);
}
