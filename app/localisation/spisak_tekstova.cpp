/*
 * Fills the interface's texts in the chosen language and hands out entries for texts that screens
 * make at run time. Each way of choosing a language ends in promeniNa, which saves the name, reads
 * that language's file with the English one as fallback, re-fills the listed meshes, and rebuilds
 * unosi_ and the reminder texts. The lookups tekst, postavi and trenutni all read unosi_ and not
 * the files. Other components reach the instance through the app context, where awake enters it.
 */
#include "app/localisation/spisak_tekstova.h"

#include "app/core/app_context.h"
#include "app/localisation/arabic_shaping.h"
#include "app/localisation/jezici.h"
#include "app/localisation/language_file.h"
#include "app/localisation/text_case.h"
#include "app/localisation/unosi.h"
#include "app/protocol/protocol.h"
#include "engine/assets/asset_cache.h"
#include "engine/devices/input_state.h"
#include "engine/graphics/text_mesh.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

// The saved name decides the language at the next start, not the saved index.
constexpr const char* kSetovanJezik = "setovan_jezik";
constexpr const char* kSetovanIndeks = "setovan_indeks_jezik_a";
constexpr const char* kJezikRavirev = "jezik_ravirev";

// A missing file and an unreadable one both give an empty vector, so every lookup in it fails and
// the caller's fallback applies.
std::vector<LanguageEntry> ucitaj(Engine& engine, const char* ime) {
  std::string putanja = std::string("Lokalizacija/") + ime + ".xml";
  auto xml = engine.assets().text(putanja);
  if (!xml) {
    engine.log().warning("Spisak_Tekstova: no language file " + putanja + "; its texts stay English");
    return {};
  }
  return readLanguageFile(*xml, ime, engine.log()).value_or(std::vector<LanguageEntry>{});
}

const LanguageEntry* celovitUnos(const std::vector<LanguageEntry>& entries, int n) {
  if (n < 0 || static_cast<std::size_t>(n) >= entries.size() || !entries[static_cast<std::size_t>(n)].celovit)
    return nullptr;
  return &entries[static_cast<std::size_t>(n)];
}

void postaviFont(TextMesh& mesh, const jezici::Jezik& jezik) {
  mesh.fontFamily = jezik.font;
  mesh.language = jezik.locale;
  // Shaped text is in visual order already; the layout must not turn it again.
  mesh.direction = jezik.rightToLeft ? TextDirection::LeftToRight : TextDirection::Auto;
}

}  // namespace

void Spisak_Tekstova::awake() { appContext(*this).katalog = this; }

// Cleared only if it is still this instance, so a catalogue that has taken its place stays
// registered.
void Spisak_Tekstova::onDestroy() {
  if (appContext(*this).katalog == this) appContext(*this).katalog = nullptr;
}

void Spisak_Tekstova::start() {
  Preferences& prefs = engine().preferences();
  // On the first run nothing is stored; promeniNa saves the name, so later runs take the other
  // branch.
  if (!prefs.has(kSetovanJezik)) {
    prefs.setInt(kSetovanIndeks, jezici::kEngleski);
    promeniNa(jezici::kEngleski);
    return;
  }
  Promeni_Jezik(prefs.getString(kSetovanJezik));
}

void Spisak_Tekstova::update() {
  if (!tasteriZaJezik) return;
  const InputState& input = engine().input();
  int korak = (input.keyUp("j") ? 1 : 0) - (input.keyUp("k") ? 1 : 0);
  if (korak == 0) return;
  // Adding kBrojJezika keeps the sum from going negative: from 0, K gives (0 - 1 + 26) % 26 = 25,
  // and from 25, J gives 52 % 26 = 0.
  brojac = (brojac + korak + jezici::kBrojJezika) % jezici::kBrojJezika;
  promeniNa(brojac);
}

void Spisak_Tekstova::Promeni_Jezik(const std::string& ime_jezika) {
  auto indeks = jezici::indeks(ime_jezika);
  if (!indeks) {
    // The name becomes a file path: only the table's own names are taken.
    engine().log().warning("Spisak_Tekstova: \"" + ime_jezika + "\" is not one of the languages; English is used");
    engine().preferences().setInt(kSetovanIndeks, jezici::kEngleski);
  }
  promeniNa(indeks.value_or(jezici::kEngleski));
}

void Spisak_Tekstova::Promeni_Jezik_Po_Indeksu(int indeks) {
  // promeniNa indexes the table without a check, so the range is tested here.
  if (indeks < 0 || indeks >= jezici::kBrojJezika) {
    engine().log().warning("Spisak_Tekstova: no language with index " + std::to_string(indeks) +
                           "; the language stays");
    return;
  }
  engine().preferences().setInt(kSetovanIndeks, indeks);
  promeniNa(indeks);
}

// Takes effect once: the key is set on the first message, even for an unknown name, which gives
// English; later messages are ignored.
void Spisak_Tekstova::PromeniJezikECL(const std::string& ime_jezika) {
  Preferences& prefs = engine().preferences();
  if (prefs.has(kJezikRavirev)) return;
  prefs.setInt(kJezikRavirev, 1);
  Promeni_Jezik_Po_Indeksu(jezici::indeks(ime_jezika).value_or(jezici::kEngleski));
}

void Spisak_Tekstova::promeniNa(int indeks) {
  const jezici::Jezik& jezik = jezici::svi()[static_cast<std::size_t>(indeks)];
  jezik_ = indeks;
  engine().preferences().setString(kSetovanJezik, jezik.ime);
  std::vector<LanguageEntry> fajl = ucitaj(engine(), jezik.ime);
  std::vector<LanguageEntry> engleski =
      indeks == jezici::kEngleski ? std::vector<LanguageEntry>{} : ucitaj(engine(), "Engleski");
  // Gives the language's own complete entry, else the English one, else null. The pointers lead
  // into the two local vectors, which is why unosi_ below takes copies.
  auto izaberi = [&](int n) -> const LanguageEntry* {
    if (const LanguageEntry* e = celovitUnos(fajl, n)) return e;
    return celovitUnos(engleski, n);
  };

  // Both taken once, so that the offsets of successive switches do not add up.
  if (!setovane_osnovne_pozicije_i_skale) {
    for (Tekstovi& t : tekstovi)
      if (t.transform_teksta) {
        t.osnovna_skala_ = t.transform_teksta->object().localScale();
        t.osnovna_pozicija = t.transform_teksta->object().localPosition();
      }
    setovane_osnovne_pozicije_i_skale = true;
  }

  for (Tekstovi& t : tekstovi) {
    if (t.Tip_doticnog_teksta != Tip_teksta::Standardan_3d_Text || !t.transform_teksta) continue;
    TextMesh& mesh = *t.transform_teksta;
    postaviFont(mesh, jezik);
    const LanguageEntry* e = izaberi(t.redni_broj_u_xml_u);
    // Without an entry the mesh keeps its earlier string and layout, though its font has already
    // changed.
    if (!e) continue;
    if (t.capitalCase)
      mesh.text = text_case::prvoVeliko(e->tekst, jezik.locale);
    else if (t.CAPS)
      mesh.text = text_case::velikaSlova(e->tekst, jezik.locale);
    else
      mesh.text = e->tekst;
    // Shaping comes after the case change, because in visual order the first letter of the text is
    // no longer at the start of the string.
    if (jezik.rightToLeft) mesh.text = shapeArabic(mesh.text);
    t.velicina_teksta_tj_skala = e->skala;
    t.offset_x = e->offset_x;
    t.offset_y = e->offset_y;
    t.line_break = e->line_break;
    SceneObject& o = mesh.object();
    // Scale and position both start from the stored base: with base x 2, an offset of 0.5 gives
    // 2.5, and a later language with -0.3 gives 1.7, not 2.2. Only x moves.
    o.setLocalScale(t.osnovna_skala_ * t.velicina_teksta_tj_skala);
    o.setLocalPosition({t.osnovna_pozicija.x + t.offset_x, t.osnovna_pozicija.y, t.osnovna_pozicija.z});
    mesh.lineSpacing = t.line_break;
  }
  for (TextMesh* mesh : textovi_koji_se_citaju_iz_statickih_stringova)
    if (mesh) postaviFont(*mesh, jezik);

  // Slots with no entry in either file stay at the defaults: empty text, scale 1, offset 0. So
  // trenutni gives null only for a number out of range or before the first switch.
  unosi_.assign(unos::kBrojUnosa, LanguageEntry{});
  for (int n = 0; n < unos::kBrojUnosa; ++n)
    if (const LanguageEntry* e = izaberi(n)) unosi_[static_cast<std::size_t>(n)] = *e;

  std::vector<std::string> podsetnici;
  for (int n = unos::PrviPodsetnik; n < unos::PrviPodsetnik + unos::kBrojPodsetnika; ++n)
    if (const LanguageEntry* e = izaberi(n)) podsetnici.push_back(e->tekst);
  // Only a full set: a reminder never shows a placeholder.
  if (podsetnici.size() == unos::kBrojPodsetnika)
    appContext(*this).niz_tekstova_za_notifikacije = std::move(podsetnici);
}

const LanguageEntry* Spisak_Tekstova::trenutni(int unos) const {
  if (unos < 0 || static_cast<std::size_t>(unos) >= unosi_.size()) return nullptr;
  return &unosi_[static_cast<std::size_t>(unos)];
}

std::string Spisak_Tekstova::tekst(int unos, int broj) const {
  const LanguageEntry* e = trenutni(unos);
  if (!e) return {};
  std::string text = e->tekst;
  // The number goes in before shaping so that its digits become Arabic-Indic too. Only the first
  // {} is replaced; a text without one ignores broj.
  if (auto mesto = text.find("{}"); mesto != std::string::npos) text.replace(mesto, 2, std::to_string(broj));
  return jezici::svi()[static_cast<std::size_t>(jezik_)].rightToLeft ? shapeArabic(text) : text;
}

std::string Spisak_Tekstova::tekst(const Component& from, int unos, int broj) {
  const Spisak_Tekstova* katalog = appContext(from).katalog;
  return katalog ? katalog->tekst(unos, broj) : std::string();
}

void Spisak_Tekstova::postavi(TextMesh& mesh, int unos, int broj) {
  SceneObject& o = mesh.object();
  // try_emplace keeps the scale and position stored first, so repeated calls for one mesh do not
  // add up offsets. When trenutni gives null, the default entry puts the mesh back to this base
  // with an empty text.
  auto it = osnove_.try_emplace(&mesh, Osnova{o.localScale(), o.localPosition()}).first;
  const Osnova& osnova = it->second;
  const LanguageEntry* e = trenutni(unos);
  LanguageEntry none;
  if (!e) e = &none;
  mesh.text = tekst(unos, broj);
  o.setLocalScale(osnova.skala * e->skala);
  o.setLocalPosition({osnova.pozicija.x + e->offset_x, osnova.pozicija.y, osnova.pozicija.z});
}

// Without a catalogue the mesh is left as it is.
void Spisak_Tekstova::postavi(const Component& from, TextMesh& mesh, int unos, int broj) {
  if (Spisak_Tekstova* katalog = appContext(from).katalog) katalog->postavi(mesh, unos, broj);
}

const MessageTable* Spisak_Tekstova::messages() const {
  static const MessageTable table = MessageTable::of<Spisak_Tekstova>()
                                        .on(protocol::callback::PromeniJezikECL, &Spisak_Tekstova::PromeniJezikECL)
                                        .build();
  return &table;
}

void Spisak_Tekstova::describe(FieldVisitor& v) const {
  v.field("jezik", jezici::svi()[static_cast<std::size_t>(jezik_)].ime);
  v.field("brojac", brojac);
  v.field("niz_tekstova_za_notifikacije", appContext(*this).niz_tekstova_za_notifikacije);
}
