/*
 * Applies a look in a fixed order: the old vignette and LUT come off, brojac is brought into range
 * and stored, the strip moves its highlight, and then the new LUT, vignette and captions go on.
 * Steps and shuffles apply nothing themselves. They go to the strip, which stores the choice and
 * calls OdaberiEfekatPoIndeksu on the catalogue it points at. Numbers exchanged with the strip
 * count from 1, while brojac counts from 0.
 */
#include "app/effects/kontrola_efekata.h"

#include <algorithm>

#include "app/core/app_context.h"
#include "app/core/podesavanja.h"
#include "app/core/tap_buttons.h"
#include "app/effects/slajder_za_efekte.h"
#include "app/protocol/look_vignettes.h"
#include "app/protocol/protocol.h"
#include "engine/devices/input_state.h"
#include "engine/grading/lut_grade.h"
#include "engine/graphics/text_mesh.h"
#include "engine/platform/preferences.h"
#include "engine/platform/random.h"
#include "engine/runtime/engine.h"

using namespace engine;

// Look 0 has slot 0 and each later look n has slot n + 1, so no look uses slot 1: look 1 gives 2,
// look 12 gives 13 and look 59 gives 60, the last of the 61 slots.
int kontrolaEfekata::lutSlotOf(int look) {
  if (look == 0) return 0;
  if (look == 12) return 13;
  return look + 1;
}

LutGrade* kontrolaEfekata::grade() const {
  return kamera_sa_efektom ? kamera_sa_efektom->getComponent<LutGrade>() : nullptr;
}

SlajderZaEfekte* kontrolaEfekata::strip() const {
  return Slajder_i_kliker ? Slajder_i_kliker->getComponent<SlajderZaEfekte>() : nullptr;
}

// indeks is the look plus one, so 5 selects look 4. With 60 looks, 61 makes brojac 60, which
// ProveriBrojac turns into 0.
void kontrolaEfekata::OdaberiEfekatPoIndeksu(int indeks) {
  ZakacenaSkripta();
  brojac = std::max(indeks, 0) - 1;  // every index below 1 wraps to the last look alike
  ProveriBrojac();
  // ProveriBrojac has to run first, because the caption message sent by the strip makes its
  // receiver read indeks_efekta. Calling Kliknuto_dugme here instead would come back to this
  // method without end.
  if (SlajderZaEfekte* s = strip()) s->Plus_Minus_Postavljanje_Efekta(brojac + 1);
  ZakaciSkriptu();
}

void kontrolaEfekata::OdaberiEfekat(int plusminus) {
  if (SlajderZaEfekte* s = strip()) s->KliknutoSledeceDugme(plusminus);
}

void kontrolaEfekata::ShuffleEffect() {
  int k = engine().random().range(1, podesavanja(*this).ukupan_broj_efekata + 1);
  if (SlajderZaEfekte* s = strip()) s->Kliknuto_dugme(k);
}

bool kontrolaEfekata::ZakacenaSkripta() {
  DeaktivirajVinjete();
  if (LutGrade* g = grade()) g->enableEffect(false);
  return false;
}

void kontrolaEfekata::ProveriBrojac() {
  if (brojac >= podesavanja(*this).ukupan_broj_efekata) brojac = 0;
  if (brojac < 0) brojac = podesavanja(*this).ukupan_broj_efekata - 1;
  // The selection is stored under two keys: this one holds brojac + 1, while "indeks_efekta",
  // written in ZakaciSkriptu, holds brojac. Look 4 is stored as 5 and as 4.
  engine().preferences().setInt("IndeksEfekta", brojac + 1);
  podesavanja(*this).indeks_efekta = brojac;
}

void kontrolaEfekata::ZakaciSkriptu() {
  if (LutGrade* g = grade()) {
    auto slot = static_cast<std::size_t>(lutSlotOf(brojac));
    // A slot beyond the end of filteri sets a null texture instead of reading outside the vector.
    g->setLutTexture(slot < filteri.size() ? filteri[slot] : nullptr);
  }
  if (int v = protocol::vignetteOfLook(brojac); v >= 0) AktivirajVinjetu(v);
  if (LutGrade* g = grade()) g->enableEffect(true);
  // brojac indexes the names directly, so ProveriBrojac must have run before this method; the
  // initial -1 would become a huge index.
  const std::string& caption = Podesavanja::imena_efekata_upper[static_cast<std::size_t>(brojac)];
  if (redni_broj_i_ime) redni_broj_i_ime->text = caption;
  if (rich_tekst_efekta) rich_tekst_efekta->text = caption;
  engine().preferences().setInt("indeks_efekta", brojac);
}

void kontrolaEfekata::AktivirajVinjetu(int indeks) {
  // Clearing first leaves at most one vignette on, and none when the index has no vignette.
  DeaktivirajVinjete();
  engine().log().info("<color=yellow>INDEX: " + std::to_string(indeks) + "</color>");
  if (indeks < 0 || static_cast<std::size_t>(indeks) >= vinjete.size() || !vinjete[indeks]) return;
  vinjete[indeks]->setActive(true);
  // DeaktivirajVinjete switched the parent off, and an active child stays invisible under an
  // inactive parent.
  if (SceneObject* parent = vinjete[indeks]->parent()) parent->setActive(true);
}

void kontrolaEfekata::DeaktivirajVinjete() {
  if (!vinjete.empty() && vinjete[0] && vinjete[0]->parent()) vinjete[0]->parent()->setActive(false);
  for (SceneObject* v : vinjete)
    if (v) v->setActive(false);
}

void kontrolaEfekata::update() {
  InputState& input = engine().input();
  if (input.keyHeld("space")) OdaberiEfekat(+1);
  if (input.pointerUp()) {
    SceneObject* hit = objectUnderPointer(engine());
    // The null check on hit keeps a release over empty space from matching a button field that is
    // unset.
    if (hit && hit == dugme_sledeci_efekat)
      OdaberiEfekat(+1);
    else if (hit && hit == dugme_prethodni_efekat)
      OdaberiEfekat(-1);
  }
}

const MessageTable* kontrolaEfekata::messages() const {
  static const MessageTable table =
      MessageTable::of<kontrolaEfekata>()
          .on(protocol::message::OdaberiEfekatPoIndeksu, &kontrolaEfekata::OdaberiEfekatPoIndeksu)
          .on(protocol::message::OdaberiEfekat, &kontrolaEfekata::OdaberiEfekat)
          .on(protocol::message::ShuffleEffect, &kontrolaEfekata::ShuffleEffect)
          .on(protocol::message::DeaktivirajVinjete, &kontrolaEfekata::DeaktivirajVinjete)
          .build();
  return &table;
}

void kontrolaEfekata::describe(FieldVisitor& v) const {
  v.field("brojac", brojac);
  v.field("kamera_sa_efektom", kamera_sa_efektom);
  v.field("filteri", static_cast<int>(filteri.size()));
  std::vector<std::string> shown;
  for (SceneObject* vin : vinjete) shown.push_back(vin && vin->activeInScene() ? "on" : "off");
  v.field("vinjete", shown);
  v.field("dugme_sledeci_efekat", dugme_sledeci_efekat);
  v.field("dugme_prethodni_efekat", dugme_prethodni_efekat);
  v.field("Slajder_i_kliker", Slajder_i_kliker);
}
