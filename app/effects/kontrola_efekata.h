#pragma once
#include <vector>

#include "engine/assets/texture.h"
#include "engine/scene/component.h"

namespace engine {
class LutGrade;
class SceneObject;
class TextMesh;
}  // namespace engine
class SlajderZaEfekte;

// The look catalogue: applies a look (its LUT on the effects camera's grade,
// and a vignette for two looks), keeps the current look number, reads the
// next and previous buttons and the held Space key, and shuffles.
class kontrolaEfekata : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaEfekata)

  int brojac = -1;
  engine::SceneObject* kamera_sa_efektom = nullptr;
  std::vector<engine::TexturePtr> filteri;  // by LUT slot, 61 of them
  std::vector<engine::SceneObject*> vinjete;
  engine::SceneObject* dugme_sledeci_efekat = nullptr;
  engine::SceneObject* dugme_prethodni_efekat = nullptr;
  engine::TextMesh* redni_broj_i_ime = nullptr;
  engine::TextMesh* rich_tekst_efekta = nullptr;  // the second caption
  engine::SceneObject* Slajder_i_kliker = nullptr;

  // The LUT slot of a look.
  static int lutSlotOf(int look);

  void OdaberiEfekatPoIndeksu(int indeks);
  void OdaberiEfekat(int plusminus);
  void ShuffleEffect();
  bool ZakacenaSkripta();
  void ProveriBrojac();
  void ZakaciSkriptu();
  void AktivirajVinjetu(int indeks);
  void DeaktivirajVinjete();
  int Get_Index_Efekta() const { return brojac; }

  const engine::MessageTable* messages() const override;
  void describe(engine::FieldVisitor& v) const override;

 protected:
  void update() override;

 private:
  engine::LutGrade* grade() const;
  SlajderZaEfekte* strip() const;
};
