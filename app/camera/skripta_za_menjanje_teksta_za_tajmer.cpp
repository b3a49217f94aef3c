/*
 * Forwards each PromeniTekst message to the camera controller on the linked object, and does
 * nothing when the link or that component is absent.
 */
#include "app/camera/skripta_za_menjanje_teksta_za_tajmer.h"

#include "app/camera/kontrola_kamere.h"
#include "app/protocol/protocol.h"
#include "engine/scene/scene_object.h"

void SkriptaZaMenjanjeTekstaZaTajmer::PromeniTekst() {
  // The leading :: picks the class, since the field here has the same name.
  if (auto* kamera = kontrolaKamere ? kontrolaKamere->getComponent<::kontrolaKamere>() : nullptr)
    kamera->Promeni_Tekst_Za_Tajmer();
}

const engine::MessageTable* SkriptaZaMenjanjeTekstaZaTajmer::messages() const {
  static const engine::MessageTable table =
      engine::MessageTable::of<SkriptaZaMenjanjeTekstaZaTajmer>()
          .on(protocol::message::PromeniTekst, &SkriptaZaMenjanjeTekstaZaTajmer::PromeniTekst)
          .build();
  return &table;
}
