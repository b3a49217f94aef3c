#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/localisation/text_fit.h"
#include "engine/core/image.h"

namespace engine {
class Engine;
}

namespace textfit {

// The screens the sheets show, each with the texts it carries.
enum class Ekran { Pocetni, Podesavanja, Zasluge, Ocena1, Ocena2, Isecanje, Kamera };
inline constexpr Ekran kEkrani[] = {Ekran::Pocetni, Ekran::Podesavanja, Ekran::Zasluge, Ekran::Ocena1,
                                    Ekran::Ocena2,  Ekran::Isecanje,    Ekran::Kamera};
const char* imeEkrana(Ekran ekran);

// The app's scene at one screen size on a throw-away data folder, with no
// camera, the camera screen opened once so that its controls are placed.
class FitSession {
 public:
  FitSession(const std::string& assets, int width, int height);
  ~FitSession();
  FitSession(const FitSession&) = delete;
  FitSession& operator=(const FitSession&) = delete;

  // Switches to the language and measures every text in it.
  std::vector<text_fit::Prekoracenje> proveri(int jezik);
  // The screen as the current language draws it, with the run-time texts
  // shown and every text found overflowing framed in red.
  engine::Image snimi(Ekran ekran, const std::vector<text_fit::Prekoracenje>& nalazi);

 private:
  void prikazi(Ekran ekran);

  std::string dataDir_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace textfit
