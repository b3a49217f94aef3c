#pragma once
#include <array>
// Every name that crosses a boundary by text: the methods that components
// call on each other by name, the functions of the native side, the hub
// methods the native side answers with, and the objects those answers are
// addressed to. The app and every host use these constants, never literals,
// so a name is spelled once. Each constant's text is its own identifier.
#define VISTORA_NAME(name) inline constexpr const char* name = #name;
#define VISTORA_NAME_ITEM(name) name,

namespace protocol {

// --- objects the native side addresses by name
namespace object {
inline constexpr const char* kHub = "Komunikacija";
inline constexpr const char* kTextCatalogue = "Spisak_Tekstova";
inline constexpr const char* kReminders = "Notifikacije";
inline constexpr const char* kTitleAnimation = "AnimacijeNaslova";
inline constexpr const char* kGifts = "kontrolaPokloncica";
}  // namespace object

// --- functions of the native side the app calls
#define VISTORA_NATIVE_FUNCTIONS(X)   \
  X(TraziPermisijuZaKameru)           \
  X(TraziPermisijuZaGaleriju)         \
  X(GoToSettingsKamera)               \
  X(GoToSettingsExternal)             \
  X(OdaberiSliku)                     \
  X(GetZadnjiFajlSrediIPosaljiPoruku) \
  X(OsveziGaleriju)                   \
  X(Share_uj_sliku)                   \
  X(UpaliLoader)                      \
  X(UgasiLoader)                      \
  X(MoreApps)                         \
  X(Rate)                             \
  X(MailTo)                           \
  X(LikeUsOnFacebook)                 \
  X(CalldoradoSettings)               \
  X(Flurry_Event)                     \
  X(Otkazi_sve_notifikacije)          \
  X(ResetujNotifID)                   \
  X(Zakazi_notifikaciju)              \
  X(OtvoriStranicu)

namespace native {
VISTORA_NATIVE_FUNCTIONS(VISTORA_NAME)
inline constexpr const char* kAll[] = {VISTORA_NATIVE_FUNCTIONS(VISTORA_NAME_ITEM)};
}  // namespace native

// --- pages the native side opens by name (OtvoriStranicu); their
// addresses are the host's settings
namespace page {
inline constexpr const char* kTimerLicence = "tajmer_licenca";
inline constexpr const char* kTimerAuthor = "tajmer_autor";
inline constexpr const char* kTimerPicture = "tajmer_slicica";
}  // namespace page

// --- methods the native side calls: the hub's, and the text catalogue's one
#define VISTORA_CALLBACKS(X)            \
  X(ZapamtiPutanju)                     \
  X(IzIntentaNekeDrugeAplikacije)       \
  X(PutanjaZadnjeSlike)                 \
  X(UkljuciNoviPrelaz)                  \
  X(NoviRate)                           \
  X(StariRate)                          \
  X(ProsoPredPermisijuZaKameru)         \
  X(ProsoPredPermisijuZaGaleriju)       \
  X(ProsoPermisijuZaKameru)             \
  X(ProsoPermisijuZaGaleriju)           \
  X(PrikaziPrviDijalog)                 \
  X(PrikaziDrugiDijalog)                \
  X(Instalirane_Aplikacije_Za_Prvi_Red) \
  X(Instalirane_Aplikacije_Za_Drugi_Red)

namespace callback {
VISTORA_CALLBACKS(VISTORA_NAME)
inline constexpr const char* kAll[] = {VISTORA_CALLBACKS(VISTORA_NAME_ITEM)};
// Sent to the text catalogue, not the hub.
inline constexpr const char* PromeniJezikECL = "PromeniJezikECL";
// Sent to the gift-icon keeper.
inline constexpr const char* IskljuciPokloneString = "IskljuciPokloneString";
}  // namespace callback

// --- the hub's operations that screens reach by name
#define VISTORA_HUB_OPERATIONS(X) \
  X(TraziPredpermisijuZaKameru)   \
  X(TraziPredpermisijuZaGaleriju) \
  X(ProveriZadnjuSliku)           \
  X(UpaliLoader2)                 \
  X(Postavi_treba_da_bira_sliku)

namespace hub {
VISTORA_HUB_OPERATIONS(VISTORA_NAME)
}  // namespace hub

// --- methods that components call on each other by name
#define VISTORA_APP_MESSAGES(X)     \
  X(Kliknuto_dugme)                 \
  X(KliknutoSledeceDugme)           \
  X(ShuffleEffect)                  \
  X(OdaberiEfekat)                  \
  X(OdaberiEfekatPoIndeksu)         \
  X(Plus_Minus_Postavljanje_Efekta) \
  X(DeaktivirajVinjete)             \
  X(Pocni_Prikaz_Imena_Efekta)      \
  X(Proveri_i_Postavi_Timer_Dugme)  \
  X(TimerForScreenshot)             \
  X(ToggleTimer)                    \
  X(Zavrsavaj_Animacije)            \
  X(IzKamereUGaleriju)              \
  X(PovratakIzGalerije)             \
  X(UkljuciGaleriju)                \
  X(UkljuciLoader)                  \
  X(PokreniKameruPonovo)            \
  X(DobioPermisijuZaGaleriju)       \
  X(NijeDobioPermisijuZaGaleriju)   \
  X(DobioPermisijuZaKameru)         \
  X(Izabrana_Slika)                 \
  X(Paljenje_Pocetnog_Ekrana)       \
  X(IdiNaHomeEkran)                 \
  X(Zakazi_notifikacije)            \
  X(Pokreni_Kameru)                 \
  X(CropovanaSlika)                 \
  X(Back_Iz_Galerije_Na_Crop)       \
  X(IzGalerijeUKameru)              \
  X(UkljuciKameru)                  \
  X(NijeDobioPermisijuZaKameru)     \
  X(Prekidaj_Prikaz_Imena_Efekta)   \
  X(Prikazi_Efekat)                 \
  X(Prekidaj_Efekat)                \
  X(PromeniTekst)                   \
  X(Shareuj_Sliku)

namespace message {
VISTORA_APP_MESSAGES(VISTORA_NAME)
inline constexpr const char* kAll[] = {VISTORA_APP_MESSAGES(VISTORA_NAME_ITEM)};

// Sent by the result screen to the top interface object; both live in the
// result screen's test scene only, not in the app's scene.
inline constexpr const char* Deaktiviraj_Sve_Tekstove = "Deaktiviraj_Sve_Tekstove";
inline constexpr const char* Deaktiviraj_Slikanje = "Deaktiviraj_Slikanje";
inline constexpr const char* kResultScene[] = {Deaktiviraj_Sve_Tekstove, Deaktiviraj_Slikanje};

// Names sent to screens and parts that are not built yet, whose missing
// receivers are no fault until they land; empty while every receiver exists.
inline constexpr std::array<const char*, 0> kLandsLater{};
}  // namespace message

}  // namespace protocol

#undef VISTORA_NAME_ITEM
#undef VISTORA_NAME
