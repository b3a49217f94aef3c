/*
 * Flashes the child sprites. Prikazi_Efekat raises alpha and restarts the hide timer, update
 * lowers alpha every frame and writes it, capped, to the sprites, and the timer or a stop message
 * clears them.
 */
#include "app/effects/kontrola_grida.h"

#include <algorithm>

#include "app/protocol/protocol.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {
constexpr float kNajvecaProvidnost = 0.6f;
constexpr double kTrajanjeGrida = 0.9;
}  // namespace

void kontrolaGrida::Prikazi_Efekat() {
  animacija = true;
  // Starting far above the 0.6 cap keeps the grid steady before it fades. At koef 10, alpha needs
  // 0.64 s to fall from 7 to 0.6 and another 0.06 s to reach 0, well before the 0.9 s timer.
  alpha = 7;
  // A timer left from an earlier touch would cut the new flash short.
  stopRoutine("Cekaj_Pa_Iskljuci");
  startRoutine(Cekaj_Pa_Iskljuci(), "Cekaj_Pa_Iskljuci");
}

Routine kontrolaGrida::Cekaj_Pa_Iskljuci() {
  co_await WaitSeconds{kTrajanjeGrida};
  Prekidaj_Efekat();
}

void kontrolaGrida::Prekidaj_Efekat() {
  animacija = false;
  setAlpha(0);
}

void kontrolaGrida::update() {
  if (!animacija) return;
  alpha -= static_cast<float>(scene().clock().deltaTime) * koef;
  // Below zero the lines show nothing until the timer clears them.
  setAlpha(std::min(alpha, kNajvecaProvidnost));
}

void kontrolaGrida::setAlpha(float a) {
  for (const auto& child : object().children())
    if (auto* sprite = child->getComponent<SpriteRenderer>()) sprite->color = {1, 1, 1, a};
}

const MessageTable* kontrolaGrida::messages() const {
  static const MessageTable table = MessageTable::of<kontrolaGrida>()
                                        .on(protocol::message::Prikazi_Efekat, &kontrolaGrida::Prikazi_Efekat)
                                        .on(protocol::message::Prekidaj_Efekat, &kontrolaGrida::Prekidaj_Efekat)
                                        .build();
  return &table;
}

void kontrolaGrida::describe(FieldVisitor& v) const {
  v.field("animacija", animacija);
  v.field("koef", koef);
  v.field("alpha", alpha);
}
