#pragma once

// Entry numbers of the language files: an entry's position under the root.
// 15 to 19 are the reminders; from 31 on, texts the screens make at run time.
namespace unos {

enum Unos : int {
  Kamera = 0,
  Galerija = 1,
  JosAplikacija = 2,
  Podnaslov = 3,
  NaslovPodesavanja = 4,
  Zvuk = 5,
  ZaslugeSlika = 6,
  PosaljiUtisak = 7,
  OceniAplikaciju = 8,
  Lajkujte = 9,
  Pozivalac = 10,
  Isecanje = 11,
  Fotografija = 12,
  U_Redu = 13,
  Ne = 14,
  PrviPodsetnik = 15,
  Mozda = 20,
  Da = 21,
  DopadaLiVam = 22,
  OceniteUProdavnici = 23,
  NeHvala = 24,
  Oceni = 25,
  ZaslugeDijalog = 26,
  SlikaNijeOtvorena = 27,
  Licenca = 28,
  Autor = 29,
  StranicaSlike = 30,
  // "{}" stands for the self-timer's seconds.
  TrajanjeTajmera = 31,
  KameraIskljucena = 32,
  KameraNeOdgovara = 33,
  KameraNePocinje = 34,
  SnimakNijeSacuvan = 35,
  PodesavanjaNisuSacuvana = 36,
};

inline constexpr int kBrojPodsetnika = 5;
inline constexpr int kBrojUnosa = 37;

}  // namespace unos
