/*
 * Turns two opposite corners of the viewport into world points at the object's depth, then centres
 * the object between them and scales it to their span.
 */
#include "app/crop/square_cover.h"

#include "engine/graphics/camera.h"
#include "engine/scene/scene_object.h"

using namespace engine;

void coverViewport(SceneObject& object, const Camera& camera, Rect viewport) {
  const Vec2 donji = camera.viewportToScreenPoint({viewport.x, viewport.y});
  const Vec2 gornji = camera.viewportToScreenPoint({viewport.x + viewport.width, viewport.y + viewport.height});
  const float z = object.position().z;
  const float udaljenost = z - camera.object().position().z;
  const Vec3 a = camera.screenToWorldPoint({donji.x, donji.y, udaljenost});
  const Vec3 b = camera.screenToWorldPoint({gornji.x, gornji.y, udaljenost});
  object.setPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, z});
  const Vec3 s = object.localScale();
  const Vec3 roditelj = object.parent() ? object.parent()->localScale() : Vec3{1, 1, 1};
  // Dividing by the parent's scale cancels it: a span of 6 under a parent scaled by 2 needs a
  // local 3. Just the direct parent counts, and its x and y scale must not be zero.
  object.setLocalScale({(b.x - a.x) / roditelj.x, (b.y - a.y) / roditelj.y, s.z});
}
