#pragma once
#include <string_view>

#include "engine/scene/component.h"

// Slides the screen titles in and out when the user moves between the
// camera, crop, picture-effects and gallery screens. Its object has four
// children, the animated titles, each with an Animation holding the four
// movement clips. One lives for the whole run (AppContext::Anim); a second
// one removes its own object.
class AnimacijeNaslova : public engine::Component {
 public:
  ENGINE_COMPONENT(AnimacijeNaslova)

  enum class Naslov : int { NaslovCrop = 0, NaslovGallery, NaslovPhoto, NaslovCamera };
  enum class Animacija : int { Na_Desno = 0, Na_Levo, S_Desna, S_Leva };

  // The title's child: off the screen above until its clip places it, on,
  // and playing the movement's clip.
  void Animiraj_Naslov(Naslov naslov_za_animiranje, Animacija animacija_param);
  // Every animated title off.
  void Zavrsavaj_Animacije();

  // The child that shows a title; -1 for a value outside the four.
  static int VratiIndeksDeteta(Naslov param_naslov);
  // The clip of a movement; empty for a value outside the four.
  static std::string_view VratiImeAnimacije(Animacija anim);

  const engine::MessageTable* messages() const override;
  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void onDestroy() override;
};

// What a screen that takes part does each time it becomes active, by the move
// that led there (Podesavanja::trenutni_prelaz): for a move between two
// titled screens it hides its own title `Za_Animaciju_Naslova`, slides the
// old title out and the new one in, and has `screen` show its title again
// and end the animation 0.83 s later (if it is still active then); after any
// other move it ends the animation and shows its title at once.
void naslovPriUlasku(engine::Component& screen, engine::SceneObject* Za_Animaciju_Naslova);
