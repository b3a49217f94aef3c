/*
 * Runs a placeholder screen: awake() registers the close button, the message is logged whenever
 * the screen comes on, and taps are polled until Zatvori() swaps it for `povratak`.
 */
#include "app/scene/screen_to_come.h"

#include "app/core/zvuci.h"
#include "engine/devices/input_state.h"
#include "engine/runtime/engine.h"

using namespace engine;

void ScreenToCome::awake() {
  dugmad_.add(dugme_zatvori, [this] {
    Zvuci::pusti(*this, 0);
    Zatvori();
  });
}

void ScreenToCome::onEnable() {
  ukljucenUFrejmu_ = engine().frameCount();
  dugmad_.temp_transform = nullptr;
  engine().log().info(object().name() + ": " + poruka);
}

void ScreenToCome::update() {
  // The screen that opened this one has already read this frame's input.
  if (engine().frameCount() == ukljucenUFrejmu_) return;
  if (backZatvara && engine().input().keyUp("back")) {
    Zatvori();
    // Leaves before the poll, so a back key and a tap released in one frame cannot close it twice.
    return;
  }
  dugmad_.poll(engine());
}

void ScreenToCome::Zatvori() {
  object().setActive(false);
  if (povratak) povratak->setActive(true);
}

void ScreenToCome::describe(FieldVisitor& v) const {
  v.field("poruka", poruka);
  v.field("dugme_zatvori", dugme_zatvori);
  v.field("povratak", povratak);
}
