/*
 * Keeps the button strip, the stored selection and the look catalogue in step. Taps, steps,
 * enabling and resuming all lead to Kliknuto_dugme, which wraps the number, stores it, has the
 * catalogue apply it, and then moves the highlight and may start a scroll that update carries out.
 * Selections are look numbers plus one, whereas slots are places along the strip;
 * kontrolerPoredjajEfekte converts between them. The row is shared with Slajder_I_Kliker, so each
 * side gives way when the other moves it.
 */
#include "app/effects/slajder_za_efekte.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/core/app_context.h"
#include "app/core/zvuci.h"
#include "app/effects/kontrola_efekata.h"
#include "app/effects/kontroler_poredjaj_efekte.h"
#include "app/effects/slajder_i_kliker.h"
#include "app/protocol/protocol.h"
#include "engine/graphics/text_mesh.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {
// The highlight sits this far below the centre of its button.
constexpr float kHighlightDrop = 0.416f;
// The self-scroll ends this close to its target.
constexpr float kArrival = 0.05f;

// Where the strip stands on one kind of screen, and its scroll parameters;
// parametar_2 is rightEnd - 1.2 * number of looks.
struct StripLayout {
  Vec3 position;
  // parametar_1 is the row's x for the first slot; parametar_3 and parametar_4 are the bases for
  // scrolling near the right and left edges.
  float parametar_1, rightEnd, parametar_3, parametar_4;
};

// The tall-screen ratios first, then the screen class; none for a screen
// class outside the table.
std::optional<StripLayout> layoutFor(float ratio, Podesavanja::AspecRatio screenClass) {
  using A = Podesavanja::AspecRatio;
  // The larger limit is tested first, because a ratio of 2.1 would pass the next test as well.
  if (ratio > 2.0f) return StripLayout{{0.22f, -2, -7.5f}, -1.78f, 2.6f, -3.35f, -1.78f};
  if (ratio > 1.8f) return StripLayout{{0.1f, -2, -7.5f}, -1.78f, 2.8f, -3.2f, -1.78f};
  switch (screenClass) {
    case A::_9_16: return StripLayout{{0.22f, -2, -7.5f}, -2.216f, 3.0f, -3.0f, -2.216f};
    case A::_9_15: return StripLayout{{0.02f, -2.36f, -7.5f}, -2.22f, 3.35f, -2.65f, -2.22f};
    case A::_10_16: return StripLayout{{-0.05f, -2.6f, -7.5f}, -2.28f, 3.55f, -2.45f, -2.28f};
    case A::_10_15: return StripLayout{{-0.05f, -2.6f, -7.5f}, -2.45f, 3.75f, -2.25f, -2.45f};
    case A::_3_4: return StripLayout{{-0.05f, -2.6f, -7.5f}, -2.85f, 4.15f, -1.85f, -2.85f};
  }
  return std::nullopt;
}
}  // namespace

void SlajderZaEfekte::onEnable() {
  // The layout comes before the first selection, so that its scroll target
  // and edge test already use this screen's parameters.
  if (!layoutDone_) {
    // Later enables must skip the layout, since it also sends the row back to its right bound
    // through Setuj_Granice.
    layoutDone_ = true;
    applyLayout();
  }
  Kliknuto_dugme(storedSelection());
}

void SlajderZaEfekte::onPause(bool paused) {
  if (!paused) Kliknuto_dugme(storedSelection());
}

int SlajderZaEfekte::storedSelection() const {
  // With nothing stored, the look in the first slot is used: maper_mesta starts with 3, so the
  // default is 4.
  return engine().preferences().getInt(kSelectionKey, kontrolerPoredjajEfekte::VratiPrviIndeks());
}

void SlajderZaEfekte::Kliknuto_dugme(int indeks_dugmeta_plus_1) {
  // 0 means the first look here, unlike negative numbers, which wrap to the last. With 60 looks, 0
  // gives 1, -2 gives 60 and 61 gives 1.
  int v = indeks_dugmeta_plus_1 == 0 ? 1 : indeks_dugmeta_plus_1;
  int count = podesavanja(*this).ukupan_broj_efekata;
  if (v < 1 || v > count) {
    // Wrapped as the catalogue wraps it, so the highlight, the stored value
    // and the look shown agree.
    int wrapped = v > count ? 1 : count;
    engine().log().warning("Effect strip: selection " + std::to_string(v) + " is outside 1 to " +
                           std::to_string(count) + ", using " + std::to_string(wrapped));
    v = wrapped;
  }
  engine().preferences().setInt(kSelectionKey, v);
  Zvuci::pusti(*this, 2);
  // The catalogue runs before the highlight and caption step, because it updates the indeks_efekta
  // that the caption compares.
  if (kontrolaEfekata* catalogue = kontrola_efekata ? kontrola_efekata->getComponent<kontrolaEfekata>() : nullptr)
    catalogue->OdaberiEfekatPoIndeksu(v);
  Plus_Minus_Postavljanje_Efekta(v);
}

void SlajderZaEfekte::KliknutoSledeceDugme(int plusminus) {
  // The stored value is a look plus one, so 1 comes off before the lookup, while the result
  // already has it added. Stored 4 is look 3, whose next look is 6, so 7 is selected. A plusminus
  // of 0 steps back.
  int a = storedSelection();
  Kliknuto_dugme(plusminus <= 0 ? kontrolerPoredjajEfekte::VratiPrethodniIndeks(a - 1)
                                : kontrolerPoredjajEfekte::VratiSledeciIndeks(a - 1));
}

void SlajderZaEfekte::Plus_Minus_Postavljanje_Efekta(int indeks_dugmeta_plus_1) {
  // The highlight has to move first, because the scroll decision reads its new position.
  Postavi_selektovan_efekat_(indeks_dugmeta_plus_1);
  Postavi_parent_za_dugmice_(indeks_dugmeta_plus_1);
  if (Fade_Ime_Efekta && Fade_Ime_Efekta->activeInScene())
    Fade_Ime_Efekta->sendMessage(protocol::message::Pocni_Prikaz_Imena_Efekta, {}, this);
}

void SlajderZaEfekte::Postavi_selektovan_efekat_(int indeks_dugmeta_plus_1) {
  if (!Parent_za_dugmice || !Selektovan_efekat) return;
  // Limited by the buttons that exist as well as by the number of looks, so child below stays in
  // range.
  int count = std::min(podesavanja(*this).ukupan_broj_efekata, static_cast<int>(Parent_za_dugmice->childCount()));
  if (indeks_dugmeta_plus_1 < 1 || indeks_dugmeta_plus_1 > count) {
    engine().log().warning("Effect strip: no button for selection " + std::to_string(indeks_dugmeta_plus_1));
    return;
  }
  Vec3 button = Parent_za_dugmice->child(static_cast<std::size_t>(indeks_dugmeta_plus_1 - 1)).localPosition();
  Selektovan_efekat->setLocalPosition({button.x, button.y - kHighlightDrop, Selektovan_efekat->localPosition().z});
}

void SlajderZaEfekte::Postavi_parent_za_dugmice_(int indeks_dugmeta_plus_1) {
  if (!Parent_za_dugmice) return;
  int k = kontrolerPoredjajEfekte::VratiIndeksEfekta(std::max(indeks_dugmeta_plus_1, 0) - 1);
  float x;
  // The first and last slots always scroll to their end of the strip, wherever the highlight is.
  if (k == 1) {
    x = parametar_1;
  } else if (k == podesavanja(*this).ukupan_broj_efekata) {
    x = parametar_2;
  } else {
    // Only a selection near an edge of the visible part scrolls the strip.
    if (!Selektovan_efekat) return;
    float highlight = Selektovan_efekat->position().x;
    // With parametar_3 at -3 and faktor 1.2, slot 10 near the right edge gives -3 - 6 * 1.2 =
    // -10.2. Near the left edge, with parametar_4 at -2.216, slot 5 gives -2.216 - 3 * 1.2 =
    // -5.816. Slot 2 there gives parametar_4 itself, which in every layout equals the first slot's
    // place.
    if (highlight > granica_1)
      x = parametar_3 - static_cast<float>(k - 4) * faktor;
    else if (highlight < granica_2)
      x = parametar_4 - static_cast<float>(k - 2) * faktor;
    else
      return;
  }
  Vec3 row = Parent_za_dugmice->localPosition();
  krajnja_lokalna_pozicija = {x, row.y, row.z};
  SetujPromenljiveZaSlajder(0);
}

void SlajderZaEfekte::SetujPromenljiveZaSlajder(int /*varijanta*/) {
  if (!Parent_za_dugmice) return;
  startTime = static_cast<float>(engine().time());
  // update divides by this length, so mrdaj may be true only while it is above zero.
  journeyLength = (krajnja_lokalna_pozicija - Parent_za_dugmice->localPosition()).length();
  // Already there: a scroll still running ends here, or its step would divide by zero.
  mrdaj = journeyLength > 0;
  if (!mrdaj) return;
  // The strip moves itself now: the slider must not coast it elsewhere.
  if (Slajder_I_Kliker* s = slider()) s->stopAtRow();
}

void SlajderZaEfekte::update() {
  if (!mrdaj || !Parent_za_dugmice) return;
  Slajder_I_Kliker* s = slider();
  // A finger on the strip takes it over.
  if (s && s->bool_prst_dole) {
    mrdaj = false;
    return;
  }
  // t grows with the time since the start but is applied to the gap that is left, not to the whole
  // journey. At t 0.1 and then 0.2, a gap of 10 shrinks to 9 and then 7.2. Once t reaches 1 the
  // row lands on the target.
  float t = std::clamp((static_cast<float>(engine().time()) - startTime) * speed / journeyLength, 0.0f, 1.0f);
  Vec3 row = Parent_za_dugmice->localPosition();
  row = row + (krajnja_lokalna_pozicija - row) * t;
  if (std::abs(row.x - krajnja_lokalna_pozicija.x) < kArrival) {
    row = krajnja_lokalna_pozicija;
    mrdaj = false;
  }
  Parent_za_dugmice->setLocalPosition(row);
  // Repeated each frame because the row has just moved, and the slider's stored positions would
  // otherwise fall behind it.
  if (s) s->stopAtRow();
}

void SlajderZaEfekte::Setuj_Tekstove() {
  // The shorter list sets the count, so surplus names or labels are ignored.
  std::size_t count = std::min(Podesavanja::imena_efekata.size(), tekstovi_ispod_efekata.size());
  for (std::size_t i = 0; i < count; ++i)
    if (tekstovi_ispod_efekata[i]) tekstovi_ispod_efekata[i]->text = Podesavanja::imena_efekata[i];
}

void SlajderZaEfekte::applyLayout() {
  Vec2 screen = engine().screenSize();
  // A screen without a layout keeps the present position and parameters, and the slider still gets
  // its bounds from them.
  if (auto layout = layoutFor(screen.y / screen.x, podesavanja(*this).myAspectRatio)) {
    object().setLocalPosition(layout->position);
    object().setLocalScale({1.08f, 1.08f, 1});
    parametar_1 = layout->parametar_1;
    // With 60 looks and a rightEnd of 3, this gives 3 - 72 = -69, used both as the last slot's
    // place and as the slider's left bound.
    parametar_2 = layout->rightEnd - 1.2f * static_cast<float>(podesavanja(*this).ukupan_broj_efekata);
    parametar_3 = layout->parametar_3;
    parametar_4 = layout->parametar_4;
    faktor = 1.2f;
    granica_1 = 1.3f;
    granica_2 = -0.9f;
  }
  // Must follow the assignments above, since the bounds are taken from them; the right bound is
  // passed first.
  if (Slajder_I_Kliker* s = slider()) s->Setuj_Granice(parametar_1, parametar_2);
  Setuj_Tekstove();
}

Slajder_I_Kliker* SlajderZaEfekte::slider() const {
  return skripta_za_slajder ? skripta_za_slajder->getComponent<Slajder_I_Kliker>() : nullptr;
}

const MessageTable* SlajderZaEfekte::messages() const {
  // Built on the first call and then shared by every instance. Kliknuto_dugme is also the message
  // Slajder_I_Kliker sends to its parent object on a tap.
  static const MessageTable table =
      MessageTable::of<SlajderZaEfekte>()
          .on(protocol::message::Kliknuto_dugme, &SlajderZaEfekte::Kliknuto_dugme)
          .on(protocol::message::KliknutoSledeceDugme, &SlajderZaEfekte::KliknutoSledeceDugme)
          .on(protocol::message::Plus_Minus_Postavljanje_Efekta, &SlajderZaEfekte::Plus_Minus_Postavljanje_Efekta)
          .build();
  return &table;
}

void SlajderZaEfekte::describe(FieldVisitor& v) const {
  v.field("kontrola_efekata", kontrola_efekata);
  v.field("Selektovan_efekat", Selektovan_efekat);
  v.field("Parent_za_dugmice", Parent_za_dugmice);
  v.field("Fade_Ime_Efekta", Fade_Ime_Efekta);
  v.field("skripta_za_slajder", skripta_za_slajder);
  v.field("tekstovi_ispod_efekata", static_cast<int>(tekstovi_ispod_efekata.size()));
  v.field("mrdaj", mrdaj);
  v.field("krajnja_lokalna_pozicija", krajnja_lokalna_pozicija);
  v.field("speed", speed);
  v.field("startTime", startTime);
  v.field("journeyLength", journeyLength);
  v.field("faktor", faktor);
  v.field("parametar_1", parametar_1);
  v.field("parametar_2", parametar_2);
  v.field("parametar_3", parametar_3);
  v.field("parametar_4", parametar_4);
  v.field("granica_1", granica_1);
  v.field("granica_2", granica_2);
}
