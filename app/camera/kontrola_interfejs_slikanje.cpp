/*
 * Picks a button layout from the screen's height-to-width ratio and the stored aspect class, moves
 * the buttons to it, and switches groups of buttons off and on around a capture. The layout is a
 * table of optional places, and a null button is skipped in both jobs. Hiding the buttons also
 * sends the message that stops the effect name caption, while showing them again just reactivates
 * them.
 */
#include "app/camera/kontrola_interfejs_slikanje.h"

#include <initializer_list>
#include <optional>

#include "app/core/app_context.h"
#include "app/protocol/protocol.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

using namespace engine;

namespace {

using Aspect = Podesavanja::AspecRatio;

// One case of the layout: (x, y) per button; no place leaves the button where
// the scene put it, no x keeps the scene's x.
struct Mesto {
  std::optional<float> x;
  float y;
};
// The layouts below fill this by position. All members have one type, so changing their order here
// would send places to the wrong buttons without a compile error.
struct Raspored {
  std::optional<Mesto> slikanje, switchKamere, tajmer, blic, settings, moreApps, galerija;
};

constexpr std::nullopt_t kZadrziX = std::nullopt;

// Tall screens first (r > 1.8), then the aspect class.
Raspored rasporedZa(float r, Aspect aspect) {
  // A 1080 x 2160 screen gives r = 2.0 and takes this row whatever its aspect class. 1080 x 1920
  // gives about 1.78 and goes on to the switch.
  if (r > 1.8f) return {{}, Mesto{-2.02f, -0.17f}, Mesto{0, -0.17f}, Mesto{2.02f, -0.17f}, Mesto{2.02f, 3.9f}, {}, {}};
  switch (aspect) {
    case Aspect::_9_16: return {{}, {}, {}, {}, Mesto{2.417109f, 3.9f}, {}, {}};
    case Aspect::_9_15:
      return {Mesto{kZadrziX, -4.095f}, Mesto{-2.56f, -1.302f}, Mesto{0, -1.302f},    Mesto{2.56f, -1.302f},
              Mesto{2.56f, 3.9f},       Mesto{1.8f, -4.095f},   Mesto{-1.8f, -4.095f}};
    case Aspect::_10_16:
      return {Mesto{kZadrziX, -4.21f}, Mesto{-2.68f, -1.55f}, Mesto{0, -1.55f},     Mesto{2.68f, -1.55f},
              Mesto{2.68f, 3.9f},      Mesto{1.86f, -4.21f},  Mesto{-1.86f, -4.21f}};
    case Aspect::_10_15:
      return {Mesto{kZadrziX, -4.21f}, Mesto{-2.68f, -1.55f}, Mesto{0, -1.55f},     Mesto{2.68f, -1.55f},
              Mesto{2.68f, 3.9f},      Mesto{1.95f, -4.21f},  Mesto{-1.95f, -4.21f}};
    case Aspect::_3_4:
      return {Mesto{kZadrziX, -4.21f}, Mesto{-2.68f, -1.55f}, Mesto{0, -1.55f},     Mesto{2.68f, -1.55f},
              Mesto{2.68f, 3.9f},      Mesto{2.08f, -4.21f},  Mesto{-2.08f, -4.21f}};
  }
  return {};
}

void postavi(SceneObject* dugme, const std::optional<Mesto>& mesto, std::optional<float> z = std::nullopt) {
  if (!dugme || !mesto) return;
  Vec3 p = dugme->localPosition();
  // Here y is replaced, while x and z fall back to the button's current values. Mesto{kZadrziX,
  // -4.095f} without a z therefore moves the button vertically and nothing else.
  dugme->setLocalPosition({mesto->x.value_or(p.x), mesto->y, z.value_or(p.z)});
}

void ukljuci(std::initializer_list<SceneObject*> dugmici, bool on) {
  for (SceneObject* d : dugmici)
    if (d) d->setActive(on);
}

}  // namespace

void kontrolaInterfejsSlikanje::Postavi_Sve_Dugmice_Na_mesto() {
  Vec2 screen = engine().screenSize();
  const Raspored r = rasporedZa(screen.y / screen.x, podesavanja(*this).myAspectRatio);
  // The shuffle takes the timer's z; gallery and more apps end on the gallery's former z.
  std::optional<float> zTajmera = dugme_tajmer ? std::optional(dugme_tajmer->localPosition().z) : std::nullopt;
  // Without a gallery button there is no depth to copy, and more apps keeps its own z.
  std::optional<float> zGalerije = dugme_galerija ? std::optional(dugme_galerija->localPosition().z) : std::nullopt;
  postavi(dugme_za_slikanje, r.slikanje);
  postavi(dugme_switch_camera, r.switchKamere);
  postavi(dugme_tajmer, r.tajmer);
  // The z is applied together with a place. In the _9_16 case the shuffle has no place, so its
  // depth stays as well.
  postavi(dugme_blic, r.blic, zTajmera);
  postavi(dugme_settings, r.settings);
  postavi(dugme_more_apps, r.moreApps, zGalerije);
  postavi(dugme_galerija, r.galerija, zGalerije);
}

// The camera screen's capture gets this method and its counterpart as member pointers, through
// kRazlikeKamere.
void kontrolaInterfejsSlikanje::Iskljuci_Dugmice_Pri_Slikanju() {
  ukljuci({dugme_switch_camera, dugme_tajmer, dugme_blic, dugme_settings}, false);
  stopCaption();
}

void kontrolaInterfejsSlikanje::Ukljuci_Dugmice_Posle_Slikanja() {
  // This list must match the one in Iskljuci_Dugmice_Pri_Slikanju(), or a button would stay hidden
  // after the photo.
  ukljuci({dugme_switch_camera, dugme_tajmer, dugme_blic, dugme_settings}, true);
}

void kontrolaInterfejsSlikanje::Iskljuci_Dugmice_Pri_Slikanju_Slike_Iz_Galerije() {
  ukljuci({dugme_settings, dugme_blic}, false);
  stopCaption();
}

void kontrolaInterfejsSlikanje::Ukljuci_Dugmice_Posle_Slikanja_Slike_Iz_Galerije() {
  ukljuci({dugme_settings, dugme_blic}, true);
}

void kontrolaInterfejsSlikanje::stopCaption() {
  if (FadeImeEfekta) FadeImeEfekta->sendMessage(protocol::message::Prekidaj_Prikaz_Imena_Efekta, {}, this);
}

void kontrolaInterfejsSlikanje::describe(FieldVisitor& v) const {
  v.field("dugme_za_slikanje", dugme_za_slikanje);
  v.field("dugme_switch_camera", dugme_switch_camera);
  v.field("dugme_tajmer", dugme_tajmer);
  v.field("dugme_more_apps", dugme_more_apps);
  v.field("dugme_galerija", dugme_galerija);
  v.field("dugme_blic", dugme_blic);
  v.field("dugme_settings", dugme_settings);
  v.field("FadeImeEfekta", FadeImeEfekta);
}
