/*
 * Turns pointer input into movement of a row, steered by two flags: bool_prst_dole while a finger
 * holds the row and bool_prst_gore while it coasts. A press on a button or the background starts a
 * hold, dragging moves the row after the finger, and the release either reports a tap or sets the
 * speed and target that coast works with on later frames. Setuj_Granice supplies the limits all of
 * this is measured against. Code that moves the row from outside calls stopAtRow, so that the
 * stored targets follow it.
 */
#include "app/effects/slajder_i_kliker.h"

#include <cmath>

#include "app/core/tap_buttons.h"
#include "app/protocol/protocol.h"
#include "engine/devices/input_state.h"
#include "engine/graphics/camera.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {
// The speed with which a row released beyond a bound heads back to it.
constexpr float kReturnSpeed = 0.1f;
// Dragging past an end: once the finger asks for more than kStretchLimit
// beyond a bound, the row holds at kStretchHold beyond it.
constexpr float kStretchLimit = 1.25f;
// Up to the limit the row follows the finger: a pull of 1.2 beyond a bound aims at 1.2, while a
// pull of 1.3 aims at 1.
constexpr float kStretchHold = 1;
// Below this speed the coasting row stops on its target.
constexpr float kStopSpeed = 0.15f;
// How close to a bound counts as resting on it.
constexpr float kBoundTolerance = 0.001f;
// Coasting never carries the row farther than this beyond a bound.
constexpr float kOvershootLimit = 2;

// The smallest d >= 0 with d * step >= distance, exact in float arithmetic.
int stepsToCover(float distance, float step) {
  if (distance <= 0) return 0;
  // The rounded quotient can put ceil one off, so the loops correct it by testing the product
  // itself. For distance 2.5 and step 1.2 the answer is 3, since 2.4 is too short and 3.6 covers
  // it. step must be above zero.
  int d = static_cast<int>(std::ceil(distance / step));
  while (d > 0 && static_cast<float>(d - 1) * step >= distance) --d;
  while (static_cast<float>(d) * step < distance) ++d;
  return d;
}
}  // namespace

// _desno_kraj must not be smaller than _levo_kraj, because the other methods use them as the upper
// and lower limits of x. The limits are stored even when there is no row to move.
void Slajder_I_Kliker::Setuj_Granice(float _desno_kraj, float _levo_kraj) {
  korak = 1.2f;
  desno_kraj = _desno_kraj;
  levo_kraj = _levo_kraj;
  if (!objekat_koji_se_pomera) return;
  Vec3 row = objekat_koji_se_pomera->localPosition();
  row.x = desno_kraj;
  objekat_koji_se_pomera->setLocalPosition(row);
  trenutna_pozicija_objekta_koji_se_pomera = row;
  pocetna_pozicija_objekta_koji_se_pomera = row;
  krajnja_pozicija_objekta_koji_se_pomera = row;
}

void Slajder_I_Kliker::Kliknuto_Dugme(int indeks_dugmeta) {
  // The receiver counts from 1, so a tap on child 4 is sent as 5.
  if (SceneObject* receiver = object().parent())
    receiver->sendMessage(protocol::message::Kliknuto_dugme, indeks_dugmeta + 1, this);
}

void Slajder_I_Kliker::stopAtRow() {
  bool_prst_gore = false;
  brzina_kretanja = 0;
  if (!objekat_koji_se_pomera) return;
  // Both positions must be reset: coast eases the row towards krajnja, and released takes its
  // speed from the gap between trenutna and the row.
  trenutna_pozicija_objekta_koji_se_pomera = objekat_koji_se_pomera->localPosition();
  krajnja_pozicija_objekta_koji_se_pomera = objekat_koji_se_pomera->localPosition();
}

void Slajder_I_Kliker::update() {
  if (!objekat_koji_se_pomera) return;
  InputState& input = engine().input();
  Vec2 screen = input.pointerPosition();
  if (input.pointerDown()) {
    pressed(screen);
    // A press and a release within one frame are still a tap.
    if (input.pointerUp() && bool_prst_dole) released(screen);
  } else if (input.pointerUp()) {
    // bool_prst_dole is set only when pressed accepted the touch, so releasing a touch that began
    // elsewhere does nothing.
    if (bool_prst_dole) released(screen);
  } else if (bool_prst_dole) {
    dragged(screen);
  } else if (bool_prst_gore) {
    coast();
  }
}

void Slajder_I_Kliker::pressed(Vec2 screen) {
  SceneObject* hit = objectUnderPoint(engine(), screen.x, screen.y);
  if (!hit) return;
  bool onButton = parent_od_dugmica && hit->parent() == parent_od_dugmica;
  bool onBackground = hit == pozadina_za_kliktanje;
  if (!onButton && !onBackground) return;
  // Resolved before any state changes, so a press without a camera leaves the slider as it was.
  std::optional<Vec3> finger = fingerPoint(screen);
  if (!finger) return;
  // A press on the background stops a coasting strip; only a press on a
  // resting strip may become a tap there.
  potencijalni_klik = onButton || !bool_prst_gore;
  bool_prst_dole = true;
  bool_prst_gore = false;
  pocetna_pozicija_misa = *finger;
  trenutna_pozicija_misa = *finger;
  Vec3 row = objekat_koji_se_pomera->localPosition();
  // dragged adds the finger's whole offset to this starting place, so it must stay fixed for the
  // length of the touch.
  pocetna_pozicija_objekta_koji_se_pomera = row;
  trenutna_pozicija_objekta_koji_se_pomera = row;
  if (onButton) krajnja_pozicija_objekta_koji_se_pomera = row;
  razlika_po_x = 0;
  razlika_po_y = 0;
}

void Slajder_I_Kliker::released(Vec2 screen) {
  bool_prst_dole = false;
  bool_prst_gore = true;
  // A touch that never left the tap range gets no new speed or target. If no button lies under the
  // release point, bool_prst_gore stays true and coast eases the row to the target it already had.
  if (potencijalni_klik) {
    if (SceneObject* button = buttonAt(screen)) {
      bool_prst_gore = false;
      Kliknuto_Dugme(static_cast<int>(button->siblingIndex()));
    }
    return;
  }
  // Lets coast snap the target once for this swipe.
  prosao_kroz_petlju = false;
  // The row trails the drag target, and the gap still open at release sets the speed. A gap of 0.3
  // in a frame of 0.02 s with factor 0.25 gives 3.75, so the target lies 3.75 further on.
  float rowX = objekat_koji_se_pomera->localPosition().x;
  double frame = engine().deltaTime();
  // A frame of no duration gives no speed rather than an infinite one.
  brzina_kretanja = frame > 0 ? static_cast<float>(koeficijent_za_brzinu_kretanja_swipea *
                                                   (trenutna_pozicija_objekta_koji_se_pomera.x - rowX) / frame)
                              : 0.0f;
  float& target = krajnja_pozicija_objekta_koji_se_pomera.x;
  if (rowX < levo_kraj) {
    target = levo_kraj;
    // This is already below kStopSpeed, and the target sits on the bound, so coast skips the
    // snapping and only eases the row back.
    brzina_kretanja = kReturnSpeed;
    prethodno_isao_na_desno = false;
  } else if (rowX > desno_kraj) {
    target = desno_kraj;
    brzina_kretanja = -kReturnSpeed;
    prethodno_isao_na_desno = true;
  } else {
    // The speed doubles as the distance the row coasts.
    target = rowX + brzina_kretanja;
    // A speed of exactly 0 keeps the direction of the earlier swipe, which coast uses to choose
    // the snap side.
    if (brzina_kretanja > 0) prethodno_isao_na_desno = false;
    if (brzina_kretanja < 0) prethodno_isao_na_desno = true;
  }
}

void Slajder_I_Kliker::dragged(Vec2 screen) {
  std::optional<Vec3> finger = fingerPoint(screen);
  if (!finger) return;
  trenutna_pozicija_misa = *finger;
  razlika_po_x = finger->x - pocetna_pozicija_misa.x;
  razlika_po_y = finger->y - pocetna_pozicija_misa.y;
  if (potencijalni_klik) {
    // Until the finger leaves this range the row stays still. Once it has left, the touch cannot
    // become a tap again, even if the finger returns to its starting point.
    if (std::abs(razlika_po_x) <= granica_za_klik && std::abs(razlika_po_y) <= granica_za_klik) return;
    potencijalni_klik = false;
  }
  float target = pocetna_pozicija_objekta_koji_se_pomera.x + razlika_po_x;
  if (target < levo_kraj - kStretchLimit) target = levo_kraj - kStretchHold;
  if (target > desno_kraj + kStretchLimit) target = desno_kraj + kStretchHold;
  trenutna_pozicija_objekta_koji_se_pomera.x = target;
  Vec3 row = objekat_koji_se_pomera->localPosition();
  // Each frame closes only a part of the gap. With 0.4, a gap of 1 shrinks to 0.6, then 0.36, then
  // 0.216 while the finger rests.
  objekat_koji_se_pomera->setLocalPosition(row + (trenutna_pozicija_objekta_koji_se_pomera - row) *
                                                     koeficijent_pracenja_prsta);
}

void Slajder_I_Kliker::coast() {
  float& v = brzina_kretanja;
  // The speed doesn't move the row here; it decides when to snap and when to stop. With the
  // default values a speed of 3 falls by a tenth per frame to 2.7, 2.43, 2.19 and 1.97, then by 15
  // percent to 1.67. The factors apply per frame, not per second.
  v *= std::abs(v) > granicna_vrednost_za_smanjenje_brzine ? 1 - koeficijent_smanjenja_brzine
                                                           : 1 - koeficijent_smanjenja_brzine_2;
  Vec3& target = krajnja_pozicija_objekta_koji_se_pomera;
  Vec3 row = objekat_koji_se_pomera->localPosition();
  // The row covers a fixed share of the remaining distance each frame, so it slows down as it
  // nears the target.
  row = row + (target - row) * koeficijent_za_usporavanje_swipe_a;
  objekat_koji_se_pomera->setLocalPosition(row);

  // Snapping moves the target while the row is still on its way, so the row glides onto the grid.
  // Targets on or beyond a bound are left to the checks below.
  if (std::abs(v) < granicna_brzina && !prosao_kroz_petlju && levo_kraj < target.x && target.x < desno_kraj) {
    // With no speed left, the direction of the last swipe decides.
    bool positive = v > 0 || (v == 0 && !prethodno_isao_na_desno);
    target.x = snapped(target.x, positive);
    prosao_kroz_petlju = true;
  } else if (std::abs(v) < kStopSpeed) {
    // At or past a bound the coast goes on, with the bound as its target. Anywhere between the
    // bounds the row is put on its target and the coast ends.
    if (row.x < levo_kraj + kBoundTolerance) {
      target.x = levo_kraj;
    } else if (row.x > desno_kraj - kBoundTolerance) {
      target.x = desno_kraj;
    } else {
      v = 0;
      bool_prst_gore = false;
      objekat_koji_se_pomera->setLocalPosition(target);
    }
  }

  // Read again because the stop above may just have moved the row.
  row = objekat_koji_se_pomera->localPosition();
  Vec3& drag = trenutna_pozicija_objekta_koji_se_pomera;
  if (row.x > desno_kraj + kOvershootLimit) {
    // With the right bound at 0, a row at 2.3 is put back to 2 and its target becomes 0, so the
    // following frames pull it in.
    drag.x = desno_kraj + kOvershootLimit;
    target.x = desno_kraj;
    objekat_koji_se_pomera->setLocalPosition(drag);
  } else if (row.x < levo_kraj - kOvershootLimit) {
    drag.x = levo_kraj - kOvershootLimit;
    target.x = levo_kraj;
    objekat_koji_se_pomera->setLocalPosition(drag);
  }
}

// The result is the last grid point before the target in the direction of travel. With bounds -12
// and 0, a step of 1.2 and a target of -3, heading right gives 0 - 3 * 1.2 = -3.6 and heading left
// gives -12 + 8 * 1.2 = -2.4. A step of zero or less leaves the target unsnapped, since it cannot
// be divided by.
float Slajder_I_Kliker::snapped(float target, bool positive) const {
  if (korak <= 0) return target;
  if (positive) return desno_kraj - static_cast<float>(stepsToCover(desno_kraj - target, korak)) * korak;
  return levo_kraj + static_cast<float>(stepsToCover(target - levo_kraj, korak)) * korak;
}

SceneObject* Slajder_I_Kliker::buttonAt(Vec2 screen) const {
  SceneObject* hit = objectUnderPoint(engine(), screen.x, screen.y);
  return hit && parent_od_dugmica && hit->parent() == parent_od_dugmica ? hit : nullptr;
}

std::optional<Vec3> Slajder_I_Kliker::fingerPoint(Vec2 screen) const {
  const Camera* camera = mainCamera(engine());
  if (!camera) return std::nullopt;
  // The row's own depth matters: under a perspective camera another depth would turn the same
  // finger movement into a longer or shorter one.
  float depth = camera->worldToScreenPoint(objekat_koji_se_pomera->position()).z;
  return camera->screenToWorldPoint({screen.x, screen.y, depth});
}

void Slajder_I_Kliker::describe(FieldVisitor& v) const {
  v.field("objekat_koji_se_pomera", objekat_koji_se_pomera);
  v.field("parent_od_dugmica", parent_od_dugmica);
  v.field("pozadina_za_kliktanje", pozadina_za_kliktanje);
  v.field("koeficijent_za_brzinu_kretanja_swipea", koeficijent_za_brzinu_kretanja_swipea);
  v.field("koeficijent_za_usporavanje_swipe_a", koeficijent_za_usporavanje_swipe_a);
  v.field("koeficijent_pracenja_prsta", koeficijent_pracenja_prsta);
  v.field("koeficijent_smanjenja_brzine", koeficijent_smanjenja_brzine);
  v.field("granicna_vrednost_za_smanjenje_brzine", granicna_vrednost_za_smanjenje_brzine);
  v.field("koeficijent_smanjenja_brzine_2", koeficijent_smanjenja_brzine_2);
  v.field("granicna_brzina", granicna_brzina);
  v.field("prosao_kroz_petlju", prosao_kroz_petlju);
  v.field("prethodno_isao_na_desno", prethodno_isao_na_desno);
  v.field("korak", korak);
  v.field("levo_kraj", levo_kraj);
  v.field("desno_kraj", desno_kraj);
  v.field("granica_za_klik", granica_za_klik);
  v.field("razlika_po_x", razlika_po_x);
  v.field("razlika_po_y", razlika_po_y);
  v.field("brzina_kretanja", brzina_kretanja);
  v.field("bool_prst_dole", bool_prst_dole);
  v.field("bool_prst_gore", bool_prst_gore);
  v.field("potencijalni_klik", potencijalni_klik);
  v.field("pocetna_pozicija_misa", pocetna_pozicija_misa);
  v.field("trenutna_pozicija_misa", trenutna_pozicija_misa);
  v.field("pocetna_pozicija_objekta_koji_se_pomera", pocetna_pozicija_objekta_koji_se_pomera);
  v.field("trenutna_pozicija_objekta_koji_se_pomera", trenutna_pozicija_objekta_koji_se_pomera);
  v.field("krajnja_pozicija_objekta_koji_se_pomera", krajnja_pozicija_objekta_koji_se_pomera);
}
