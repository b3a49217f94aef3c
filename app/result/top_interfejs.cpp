/*
 * Switches between the title elements and the result screen: a tap on dugme_slikaj activates
 * ZadnjiEkran, and two messages, matched by name, hide or restore the elements. Opening leaves the
 * elements alone; they go only when Deaktiviraj_Sve_Tekstove arrives.
 */
#include "app/result/top_interfejs.h"

#include "app/protocol/protocol.h"
#include "engine/scene/message.h"
#include "engine/scene/scene_object.h"

using namespace engine;

void TopInterfejs::awake() {
  taps_.add(dugme_slikaj, [this] { Otvori(); });
}

void TopInterfejs::update() { taps_.poll(engine()); }

void TopInterfejs::Otvori() {
  if (ZadnjiEkran) ZadnjiEkran->setActive(true);
}

void TopInterfejs::Deaktiviraj_Sve_Tekstove() {
  for (SceneObject* element : elementi)
    if (element) element->setActive(false);
}

void TopInterfejs::Deaktiviraj_Slikanje() {
  if (ZadnjiEkran) ZadnjiEkran->setActive(false);
  for (SceneObject* element : elementi)
    if (element) element->setActive(true);
}

const MessageTable* TopInterfejs::messages() const {
  // Built on the first call and shared by every instance, so the returned pointer stays valid.
  static const MessageTable table =
      MessageTable::of<TopInterfejs>()
          .on(protocol::message::Deaktiviraj_Sve_Tekstove, &TopInterfejs::Deaktiviraj_Sve_Tekstove)
          .on(protocol::message::Deaktiviraj_Slikanje, &TopInterfejs::Deaktiviraj_Slikanje)
          .build();
  return &table;
}
