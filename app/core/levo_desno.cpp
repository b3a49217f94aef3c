/*
 * Converts a screen edge from pixels to world space and copies only its x to the object.
 */
#include "app/core/levo_desno.h"

#include "engine/graphics/camera.h"
#include "engine/scene/scene.h"

using namespace engine;

void LevoDesno::start() {
  if (!KameraUOdnosuNaKojuSePoravnava) return;
  // Screen x is 0 at the left edge and the full width, say 1080, at the right.
  float x = desno ? scene().screenSize().x : 0;
  Vec3 edge = KameraUOdnosuNaKojuSePoravnava->screenToWorldPoint({x, 0, 0});
  Vec3 own = object().position();
  object().setPosition({edge.x, own.y, own.z});
}

void LevoDesno::describe(FieldVisitor& v) const {
  v.field("KameraUOdnosuNaKojuSePoravnava",
          KameraUOdnosuNaKojuSePoravnava ? &KameraUOdnosuNaKojuSePoravnava->object() : nullptr);
  v.field("desno", desno);
}
