#pragma once
#include <functional>

#include "app/core/podesavanja.h"
#include "engine/scene/routine.h"

namespace engine {
class Camera;
class Component;
class SceneObject;
}  // namespace engine
class kontrolaInterfejsSlikanje;

// How the two capture screens differ in taking a photo; everything else the
// routine does the same for both.
struct RazlikeSnimanja {
  bool zaustavlja_kameru;           // the live feed is stopped first (its last frame is the photo)
  bool okidac_pre_zahteva;          // the shutter sounds just before the capture request
  int prag_za_duplu_velicinu;       // screens narrower than this are captured at twice their size
  bool loader_i_pre_citanja;        // the loader is asked for once more before the photo is cut
  Podesavanja::UlazUGaleriju ulaz;  // what the gallery is told it was opened from
  void (kontrolaInterfejsSlikanje::*sakrij)();
  void (kontrolaInterfejsSlikanje::*pokazi)();
};

// What the routine works on: the capture screen's own parts and steps.
struct EkranZaSnimanje {
  engine::Component* vlasnik = nullptr;          // the screen's controller; the routine is its own
  engine::Camera* kamera_sa_efektima = nullptr;  // its viewport is the photo
  engine::SceneObject* kolajder = nullptr;       // the tap shield
  kontrolaInterfejsSlikanje* interfejs = nullptr;
  engine::SceneObject* kontrola_efekata = nullptr;
  std::function<void()> zaustavi_kameru;
  std::function<void()> ukljuci_loader;
  std::function<void()> ukljuci_galeriju;
  std::function<void()> ponovo_pokreni;  // after a failure, while the screen is still shown
};

// The parts every capture screen's controller hands the routine alike; each
// adds the steps of its own (stopping its camera, starting again).
template <class Kontrola>
EkranZaSnimanje ekranZaSnimanje(Kontrola& k) {
  EkranZaSnimanje ekran;
  ekran.vlasnik = &k;
  ekran.kamera_sa_efektima = k.KameraSaEfektima;
  ekran.kolajder = k.Kolajder;
  ekran.interfejs =
      k.Interfejs_Za_Slikanje ? k.Interfejs_Za_Slikanje->template getComponent<kontrolaInterfejsSlikanje>() : nullptr;
  ekran.kontrola_efekata = k.kontrola_efekata;
  ekran.ukljuci_loader = [&k] { k.UkljuciLoader(); };
  ekran.ukljuci_galeriju = [&k] { k.UkljuciGaleriju(); };
  return ekran;
}

// Takes a photo of exactly the graded window, as the screen shows it with the
// buttons hidden: the whole screen goes to the "Photo1" capture file, the
// window's pixels (cut from the capture in memory) to "Photo0" + the UTC time.
// Encoding and writing run off the main thread. A failure, a time-out or the
// screen being left puts the screen back as it was, with no photo and no
// file of the capture left, one log line and a short notice on screen.
engine::Routine ScreenApplicationShot(EkranZaSnimanje ekran, RazlikeSnimanja razlike);
