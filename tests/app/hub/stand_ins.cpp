/*
 * Stands in for the screens and the scheduler that the hub talks to. Each message table ties a
 * method name to a member function, so a message sent by name lands in the matching handler, which
 * writes the call into the list inherited from StandIn. Handlers that also switch screens record
 * first and change the active objects afterwards, so the list shows the order in which requests
 * came in.
 */
#include "stand_ins.h"

#include "app/core/komunikacija.h"
#include "engine/scene/scene_object.h"

using namespace engine;

namespace hub_testing {

void StandIn::record(const std::string& method, const std::string& argument) {
  // The brackets stay even without an argument: "Izabrana_Slika" with "a.png" gives
  // "Izabrana_Slika(a.png)", while a call with none gives "IdiNaHomeEkran()".
  calls.push_back(method + "(" + argument + ")");
}

void StandInHome::Paljenje_Pocetnog_Ekrana() {
  record("Paljenje_Pocetnog_Ekrana");
  object().parent()->setActive(true);
}

void StandInHome::Izabrana_Slika(const std::string& s) {
  record("Izabrana_Slika", s);
  // A test that sets no crop screen still gets the home root turned off.
  if (crop) crop->setActive(true);
  object().parent()->setActive(false);
}

void StandInHome::IzKamereUGaleriju() {
  record("IzKamereUGaleriju");
  // Set ahead of OdaberiSliku(), so the flag already holds when the pick begins. The direct call
  // in between adds its own entry, so one message leaves two: "IzKamereUGaleriju()" and then
  // "Paljenje_Pocetnog_Ekrana()".
  Komunikacija::Sistem(*this)->treba_da_bira_sliku = true;
  Paljenje_Pocetnog_Ekrana();
  Komunikacija::Sistem(*this)->OdaberiSliku();
}

const MessageTable* StandInHome::messages() const {
  // Built on the first call and shared by every instance; being static, it outlives the call, so
  // the returned pointer stays valid.
  static const MessageTable table = MessageTable::of<StandInHome>()
                                        .on("Paljenje_Pocetnog_Ekrana", &StandInHome::Paljenje_Pocetnog_Ekrana)
                                        .on("Izabrana_Slika", &StandInHome::Izabrana_Slika)
                                        .on("ProsoPredPermisijuZaKameru", &StandInHome::ProsoPredPermisijuZaKameru)
                                        .on("ProsoPredPermisijuZaGaleriju", &StandInHome::ProsoPredPermisijuZaGaleriju)
                                        .on("DobioPermisijuZaKameru", &StandInHome::DobioPermisijuZaKameru)
                                        .on("DobioPermisijuZaGaleriju", &StandInHome::DobioPermisijuZaGaleriju)
                                        .on("IzKamereUGaleriju", &StandInHome::IzKamereUGaleriju)
                                        .build();
  return &table;
}

const MessageTable* StandInCamera::messages() const {
  static const MessageTable table = MessageTable::of<StandInCamera>()
                                        .on("DobioPermisijuZaGaleriju", &StandInCamera::DobioPermisijuZaGaleriju)
                                        .on("PokreniKameruPonovo", &StandInCamera::PokreniKameruPonovo)
                                        .build();
  return &table;
}

void StandInGallery::IdiNaHomeEkran() {
  record("IdiNaHomeEkran");
  if (home) home->setActive(true);
  object().setActive(false);
}

const MessageTable* StandInGallery::messages() const {
  static const MessageTable table =
      MessageTable::of<StandInGallery>().on("IdiNaHomeEkran", &StandInGallery::IdiNaHomeEkran).build();
  return &table;
}

const MessageTable* StandInReminders::messages() const {
  static const MessageTable table =
      MessageTable::of<StandInReminders>().on("Zakazi_notifikacije", &StandInReminders::Zakazi_notifikacije).build();
  return &table;
}

}  // namespace hub_testing
