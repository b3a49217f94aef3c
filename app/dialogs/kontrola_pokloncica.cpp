/*
 * Hides a list of icons on each route into the component: creation, enabling and a named message
 * whose string is ignored. The app context's slot decides which instance stays, and the first to
 * wake takes it.
 */
#include "app/dialogs/kontrola_pokloncica.h"

#include "app/core/app_context.h"
#include "app/protocol/protocol.h"
#include "engine/runtime/engine.h"

using namespace engine;

void kontrolaPokloncica::awake() {
  kontrolaPokloncica*& KP = appContext(*this).KP;
  if (KP && KP != this) {
    // Hidden before the object goes, while the icons are still reachable.
    IskljuciPoklone();
    scene().destroy(object());
    return;
  }
  KP = this;
  IskljuciPoklone();
}

void kontrolaPokloncica::onEnable() { IskljuciPoklone(); }

void kontrolaPokloncica::onDestroy() {
  kontrolaPokloncica*& KP = appContext(*this).KP;
  // A duplicate removed by awake is destroyed too and must leave the registered instance in place.
  if (KP == this) KP = nullptr;
}

void kontrolaPokloncica::IskljuciPoklone() {
  for (SceneObject* poklon : pokloni)
    if (poklon) poklon->setActive(false);
}

const MessageTable* kontrolaPokloncica::messages() const {
  // Built on the first call and shared by all instances; being static, it stays valid after the
  // call returns its address.
  static const MessageTable table =
      MessageTable::of<kontrolaPokloncica>()
          .on(protocol::callback::IskljuciPokloneString, &kontrolaPokloncica::IskljuciPokloneString)
          .build();
  return &table;
}

void kontrolaPokloncica::describe(FieldVisitor& v) const {
  const kontrolaPokloncica* KP = appContext(*this).KP;
  v.field("KP", KP ? &KP->object() : nullptr);
}
