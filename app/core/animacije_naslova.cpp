/*
 * Chooses title movements from the transition that led to a screen and plays them on the child
 * objects of one shared animator. A screen calls naslovPriUlasku on entry, which looks the
 * transition up in kSmene, hides the screen's own title and starts two clips. A routine on that
 * screen later restores its title and switches the animated ones off. The animator is reached
 * through the app context, where awake registers it and onDestroy clears it; without one, the
 * screen's own title is still hidden and restored.
 */
#include "app/core/animacije_naslova.h"

#include "app/core/app_context.h"
#include "app/protocol/protocol.h"
#include "engine/animation/animation.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

using namespace engine;
using Prelaz = Podesavanja::Prelazi_Iz_Ekrana_U_Ekran;

namespace {

constexpr double kTrajanjeNaslova = 0.83;

// The moves that slide titles: the old title leaves and the new one comes in,
// to the left going forward in the flow, to the right going back.
struct Smena {
  // The order of the pair carries no meaning: both clips start in the same call, and prvi is the
  // incoming title in some rows and the outgoing one in others.
  Prelaz prelaz;
  AnimacijeNaslova::Naslov prvi;
  AnimacijeNaslova::Animacija prvaAnimacija;
  AnimacijeNaslova::Naslov drugi;
  AnimacijeNaslova::Animacija drugaAnimacija;
};

// The search stops at the first row with the matching transition, so each transition should have a
// single row.
constexpr Smena kSmene[] = {
    {Prelaz::iz_kamere_za_sliku_u_crop, AnimacijeNaslova::Naslov::NaslovCrop, AnimacijeNaslova::Animacija::S_Leva,
     AnimacijeNaslova::Naslov::NaslovPhoto, AnimacijeNaslova::Animacija::Na_Desno},
    {Prelaz::iz_kamere_u_share, AnimacijeNaslova::Naslov::NaslovCamera, AnimacijeNaslova::Animacija::Na_Levo,
     AnimacijeNaslova::Naslov::NaslovGallery, AnimacijeNaslova::Animacija::S_Desna},
    {Prelaz::iz_kamere_za_sliku_u_share, AnimacijeNaslova::Naslov::NaslovPhoto, AnimacijeNaslova::Animacija::Na_Levo,
     AnimacijeNaslova::Naslov::NaslovGallery, AnimacijeNaslova::Animacija::S_Desna},
    {Prelaz::iz_kamere_za_sliku_u_kameru, AnimacijeNaslova::Naslov::NaslovPhoto, AnimacijeNaslova::Animacija::Na_Desno,
     AnimacijeNaslova::Naslov::NaslovCamera, AnimacijeNaslova::Animacija::S_Leva},
    {Prelaz::iz_share_a_u_kameru, AnimacijeNaslova::Naslov::NaslovGallery, AnimacijeNaslova::Animacija::Na_Desno,
     AnimacijeNaslova::Naslov::NaslovCamera, AnimacijeNaslova::Animacija::S_Leva},
    {Prelaz::iz_share_a_u_kameru_za_sliku, AnimacijeNaslova::Naslov::NaslovPhoto, AnimacijeNaslova::Animacija::S_Leva,
     AnimacijeNaslova::Naslov::NaslovGallery, AnimacijeNaslova::Animacija::Na_Desno},
    {Prelaz::iz_cropa_u_kameru_za_sliku, AnimacijeNaslova::Naslov::NaslovCrop, AnimacijeNaslova::Animacija::Na_Levo,
     AnimacijeNaslova::Naslov::NaslovPhoto, AnimacijeNaslova::Animacija::S_Desna},
};

// Owned by the screen, so it ends early if the screen is switched off.
Routine vratiNaslov(Component& screen, SceneObject* Za_Animaciju_Naslova) {
  co_await WaitSeconds{kTrajanjeNaslova};
  if (Za_Animaciju_Naslova) Za_Animaciju_Naslova->setActive(true);
  // The animator is looked up again after the wait, because it may have been destroyed in the
  // meantime and a pointer taken earlier would dangle.
  if (AnimacijeNaslova* anim = appContext(screen).Anim) anim->Zavrsavaj_Animacije();
}

}  // namespace

// Child order differs from enum order: NaslovGallery has the value 1 but is child 3, and
// NaslovCamera has the value 3 but is child 1. Casting the enum to an index would move the wrong
// title.
int AnimacijeNaslova::VratiIndeksDeteta(Naslov param_naslov) {
  switch (param_naslov) {
    case Naslov::NaslovCrop: return 0;
    case Naslov::NaslovGallery: return 3;
    case Naslov::NaslovPhoto: return 2;
    case Naslov::NaslovCamera: return 1;
  }
  return -1;
}

std::string_view AnimacijeNaslova::VratiImeAnimacije(Animacija anim) {
  switch (anim) {
    case Animacija::Na_Desno: return "naslov_na_desno";
    case Animacija::Na_Levo: return "naslov_na_levo";
    case Animacija::S_Desna: return "naslov_s_desna";
    case Animacija::S_Leva: return "naslov_s_leva";
  }
  return "";
}

void AnimacijeNaslova::awake() {
  // A reference to the context's pointer, so the assignment at the end registers this object for
  // every screen. A duplicate returns before that and leaves the registration alone.
  AnimacijeNaslova*& Anim = appContext(*this).Anim;
  if (Anim && Anim != this) {
    scene().log().info("AnimacijeNaslova: a title animator already runs; the second one removes its object " +
                       object().path());
    scene().destroy(object());
    return;
  }
  Anim = this;
}

void AnimacijeNaslova::onDestroy() {
  AnimacijeNaslova*& Anim = appContext(*this).Anim;
  // A duplicate is destroyed too, and must not clear the entry of the animator that is still
  // running.
  if (Anim == this) Anim = nullptr;
}

void AnimacijeNaslova::Animiraj_Naslov(Naslov naslov_za_animiranje, Animacija animacija_param) {
  int indeks = VratiIndeksDeteta(naslov_za_animiranje);
  // Covers both the -1 of an unknown title and an object with too few children; either way only a
  // warning is logged and no title changes.
  if (indeks < 0 || static_cast<std::size_t>(indeks) >= object().childCount()) {
    scene().log().warning("AnimacijeNaslova: no title " + std::to_string(static_cast<int>(naslov_za_animiranje)));
    return;
  }
  SceneObject& naslov = object().child(static_cast<std::size_t>(indeks));
  // The title is moved away before it is switched on, so it doesn't appear where its previous clip
  // left it. Without an Animation component it would stay up there.
  naslov.setLocalPosition({0, 100, 0});
  naslov.setActive(true);
  if (Animation* animation = naslov.getComponent<Animation>()) animation->play(VratiImeAnimacije(animacija_param));
}

void AnimacijeNaslova::Zavrsavaj_Animacije() {
  for (const auto& child : object().children()) child->setActive(false);
}

const MessageTable* AnimacijeNaslova::messages() const {
  static const MessageTable table =
      MessageTable::of<AnimacijeNaslova>()
          .on(protocol::message::Zavrsavaj_Animacije, &AnimacijeNaslova::Zavrsavaj_Animacije)
          .build();
  return &table;
}

void AnimacijeNaslova::describe(FieldVisitor& v) const { v.field("Anim", appContext(*this).Anim == this); }

void naslovPriUlasku(Component& screen, SceneObject* Za_Animaciju_Naslova) {
  AnimacijeNaslova* anim = appContext(screen).Anim;
  Prelaz prelaz = podesavanja(screen).trenutni_prelaz;
  for (const Smena& s : kSmene) {
    if (s.prelaz != prelaz) continue;
    if (Za_Animaciju_Naslova) Za_Animaciju_Naslova->setActive(false);
    if (anim) {
      // The row switches on just two titles, so others left active by an interrupted transition
      // have to be switched off first.
      anim->Zavrsavaj_Animacije();
      anim->Animiraj_Naslov(s.prvi, s.prvaAnimacija);
      anim->Animiraj_Naslov(s.drugi, s.drugaAnimacija);
    }
    // Started even without an animator, since the screen's own title was hidden above and this
    // routine is what brings it back.
    screen.startRoutine(vratiNaslov(screen, Za_Animaciju_Naslova), "NaslovKorutina");
    return;
  }
  // Reached when no row matches: a slide still in progress is cut short, so its titles don't
  // overlap the screen's own.
  if (anim) anim->Zavrsavaj_Animacije();
  if (Za_Animaciju_Naslova) Za_Animaciju_Naslova->setActive(true);
}
