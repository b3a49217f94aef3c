#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/core/podesavanja.h"
#include "engine/core/image.h"

namespace engine {
class Component;
class Engine;
class Scene;
}  // namespace engine

class AnimacijeNaslova;
class KratkaPoruka;
class Notifikacije;
class Spisak_Tekstova;
class Komunikacija;
class Zvuci;
class kontrolaPokloncica;

// What the screens of one scene share: the global state holder's fields and
// the long-lived singletons. The scene owns it (Scene::context), so every
// engine starts from the defaults and two engines never see each other's
// state; main thread only, like the scene.
struct AppContext {
  Podesavanja podesavanja;
  Komunikacija* Sistem = nullptr;    // the hub, while its object lives
  int broj_rate_a = 0;               // the hub's returns to the foreground in this run
  Zvuci* mZvuci = nullptr;           // the sound player, while its object lives
  kontrolaPokloncica* KP = nullptr;  // the gift-icon keeper, while its object lives
  AnimacijeNaslova* Anim = nullptr;  // the title animator, while its object lives
  KratkaPoruka* poruka = nullptr;    // the short on-screen notice, while its object lives
  // A failed preferences save has been shown on screen in this run.
  bool rekli_da_cuvanje_ne_uspeva = false;
  // The photo the last capture stored, still decoded, so the gallery need not read it back.
  struct Snimak {
    std::string putanja;
    std::shared_ptr<const engine::Image> slika;
  } poslednji_snimak;
  Notifikacije* notif = nullptr;       // the reminder scheduler, while its object lives
  Spisak_Tekstova* katalog = nullptr;  // the text catalogue, while its object lives
  // The current language's five reminder texts; empty until a language is loaded.
  std::vector<std::string> niz_tekstova_za_notifikacije;
};

AppContext& appContext(engine::Scene& scene);
AppContext& appContext(const engine::Component& component);
AppContext& appContext(engine::Engine& engine);

// The shorthand most screens need.
inline Podesavanja& podesavanja(const engine::Component& component) { return appContext(component).podesavanja; }
