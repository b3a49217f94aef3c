#pragma once
#include <vector>

#include "app/core/podesavanja.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
class TextMesh;
}  // namespace engine
class Slajder_I_Kliker;

// The effect strip controller: the selected look, its highlight, the strip's
// self-scrolling and its labels. Looks are passed as look number + 1 (v).
// The selection is stored, and selected again whenever the strip becomes
// active and whenever the app comes back from the background.
class SlajderZaEfekte : public engine::Component {
 public:
  ENGINE_COMPONENT(SlajderZaEfekte)

  static constexpr const char* kSelectionKey = "indeks_kliknutog_dugmeta";

  engine::SceneObject* kontrola_efekata = nullptr;  // carries kontrolaEfekata
  engine::SceneObject* Selektovan_efekat = nullptr;
  engine::SceneObject* Parent_za_dugmice = nullptr;  // the button row
  engine::SceneObject* Fade_Ime_Efekta = nullptr;
  engine::SceneObject* skripta_za_slajder = nullptr;  // carries Slajder_I_Kliker
  std::vector<engine::TextMesh*> tekstovi_ispod_efekata;

  bool mrdaj = false;
  engine::Vec3 krajnja_lokalna_pozicija{0, 0, 0};
  float speed = 5;
  float startTime = 0;
  float journeyLength = 0;
  float faktor = 1.2f;
  float parametar_1 = -2.2f;
  float parametar_2 = 4.15f - 1.2f * static_cast<float>(Podesavanja::kBrojEfekata);
  float parametar_3 = -3;
  float parametar_4 = -2.2f;
  float granica_1 = 1.3f;
  float granica_2 = -0.9f;

  // Selects look v: stores it, clicks, has the catalogue apply it, and
  // moves the highlight and the strip to it.
  void Kliknuto_dugme(int indeks_dugmeta_plus_1);
  // Selects the look in the next slot (plusminus > 0) or the previous one.
  void KliknutoSledeceDugme(int plusminus);
  // Moves the highlight and the strip to look v and starts its caption.
  void Plus_Minus_Postavljanje_Efekta(int indeks_dugmeta_plus_1);
  void Postavi_selektovan_efekat_(int indeks_dugmeta_plus_1);
  void Postavi_parent_za_dugmice_(int indeks_dugmeta_plus_1);
  void SetujPromenljiveZaSlajder(int varijanta);
  void Setuj_Tekstove();

  const engine::MessageTable* messages() const override;
  void describe(engine::FieldVisitor& v) const override;

 protected:
  void onEnable() override;
  void update() override;
  void onPause(bool paused) override;

 private:
  // The stored selection, or the look of slot 1.
  int storedSelection() const;
  // Position, scale and scroll parameters for this screen, then the
  // slider's bounds and the labels.
  void applyLayout();
  Slajder_I_Kliker* slider() const;

  bool layoutDone_ = false;
};
