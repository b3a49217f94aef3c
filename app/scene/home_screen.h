#pragma once

namespace engine {
class Engine;
}  // namespace engine
class kontrolaPocetniEkran;

// The home screen: the root "PocetniEkran" with the title, the Camera,
// Gallery and More Apps buttons, a gift icon kept hidden, and its controller
// on "PocetniEkran/skripta_pocetni_ekran"; built switched off. The caller
// fills the controller's screen lists and dialog reference.
kontrolaPocetniEkran& buildHomeScreen(engine::Engine& engine);
