#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/localisation/language_file.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class TextMesh;
}

// The catalogue of the interface's fixed texts: each text object is tied to
// an entry of the language files, and a language switch re-fills them all
// (string, font, case, per-language scale, offset and line spacing). It
// also supplies the reminder texts. One instance lives for the whole run.
class Spisak_Tekstova : public engine::Component {
 public:
  ENGINE_COMPONENT(Spisak_Tekstova)

  enum class Tip_teksta { Standardan_3d_Text, Easy_Font };

  struct Tekstovi {
    std::string opis_teksta;
    Tip_teksta Tip_doticnog_teksta = Tip_teksta::Standardan_3d_Text;
    engine::TextMesh* transform_teksta = nullptr;
    int redni_broj_u_xml_u = 0;
    bool capitalCase = false;
    bool CAPS = false;
    float velicina_teksta_tj_skala = 1;
    float offset_x = 0;
    float offset_y = 0;
    float line_break = 1;
    engine::Vec3 osnovna_skala_{1, 1, 1};
    engine::Vec3 osnovna_pozicija{};
  };

  std::vector<Tekstovi> tekstovi;
  // Texts whose strings other screens set at run time: only the font follows the language.
  std::vector<engine::TextMesh*> textovi_koji_se_citaju_iz_statickih_stringova;
  bool tasteriZaJezik = true;  // the J and K keys cycle the languages
  bool setovane_osnovne_pozicije_i_skale = false;
  int brojac = 0;

  void Promeni_Jezik(const std::string& ime_jezika);
  void Promeni_Jezik_Po_Indeksu(int indeks);
  void PromeniJezikECL(const std::string& ime_jezika);

  // Entry `unos` of the current language ready to show (Arabic shaped), the
  // English one where the language lacks it; "{}" in it becomes `broj`.
  // For texts the screens make at run time; empty before the first switch.
  std::string tekst(int unos, int broj = 0) const;
  // The same through the scene's catalogue; empty when the scene has none.
  static std::string tekst(const engine::Component& from, int unos, int broj = 0);
  // Puts that text into `mesh` with the entry's scale and horizontal offset,
  // from the mesh's own scale and position when first given a text here.
  void postavi(engine::TextMesh& mesh, int unos, int broj = 0);
  static void postavi(const engine::Component& from, engine::TextMesh& mesh, int unos, int broj = 0);
  // The current language's entry `unos` as read (English where it lacks
  // one), null for a number past the files.
  const LanguageEntry* trenutni(int unos) const;

  const engine::MessageTable* messages() const override;
  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void onDestroy() override;
  void start() override;
  void update() override;

 private:
  void promeniNa(int indeks);
  int jezik_ = 0;
  std::vector<LanguageEntry> unosi_;  // the current language's entries, English where it lacks one
  struct Osnova {
    engine::Vec3 skala, pozicija;
  };
  std::map<const engine::TextMesh*, Osnova> osnove_;  // of the run-time texts, taken once
};
