/*
 * Turns a horizontal drag on this object into a look change. onEnable sizes the object to the crop
 * square; update records the world point of a press that hits it, follows the pointer while held,
 * and on release sends the step from korakZaPotez to ObjSaSkriptom. Vertical travel is ignored.
 */
#include "app/picture/slajder_za_sliku.h"

#include "app/core/app_context.h"
#include "app/crop/crop_framing.h"
#include "app/crop/square_cover.h"
#include "app/protocol/protocol.h"
#include "engine/devices/input_state.h"
#include "engine/graphics/camera.h"
#include "engine/physics/raycast.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {
constexpr float kNajkraciPotez = 1;  // world units
}  // namespace

int SlajderZaSliku::korakZaPotez(float x) {
  // The limits are exclusive: 1.5 gives -1, -1.5 gives +1, and exactly 1 gives 0.
  if (x > kNajkraciPotez) return -1;
  if (x < -kNajkraciPotez) return +1;
  return 0;
}

void SlajderZaSliku::onEnable() {
  if (KameraZaRayCast)
    coverViewport(object(), *KameraZaRayCast,
                  crop_framing::squareViewport(engine().screenSize(), podesavanja(*this).myAspectRatio));
}

Vec3 SlajderZaSliku::tacka() const {
  const Vec2 p = engine().input().pointerPosition();
  // Uses the camera unchecked; update returns early when there is none.
  return KameraZaRayCast->screenToWorldPoint({p.x, p.y, 1});
}

void SlajderZaSliku::update() {
  if (!KameraZaRayCast) return;
  InputState& input = engine().input();
  if (input.pointerDown()) {
    const Vec2 p = input.pointerPosition();
    auto hit = raycast(scene(), KameraZaRayCast->screenPointToRay(p));
    if (hit && hit->object == &object()) {
      bool_prst_dole = true;
      pocetna_pozicija_misa = trenutna_pozicija_misa = tacka();
    }
  }
  if (bool_prst_dole && input.pointerHeld()) trenutna_pozicija_misa = tacka();
  if (!bool_prst_dole || !input.pointerUp()) return;
  bool_prst_dole = false;
  // Read again because the final movement may arrive in the frame of the release.
  trenutna_pozicija_misa = tacka();
  const int korak = korakZaPotez(trenutna_pozicija_misa.x - pocetna_pozicija_misa.x);
  if (korak != 0 && ObjSaSkriptom) ObjSaSkriptom->sendMessage(protocol::message::OdaberiEfekat, korak, this);
}

void SlajderZaSliku::describe(FieldVisitor& v) const {
  v.field("ObjSaSkriptom", ObjSaSkriptom);
  v.field("bool_prst_dole", bool_prst_dole);
  v.field("pocetna_pozicija_misa", pocetna_pozicija_misa);
  v.field("trenutna_pozicija_misa", trenutna_pozicija_misa);
}
