#include "app/scene/text_catalogue.h"

#include "app/localisation/spisak_tekstova.h"
#include "app/protocol/protocol.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

// Entry numbers of the language files; 15 to 19 are the reminders.
enum Unos {
  kKamera = 0,
  kGalerija = 1,
  kJosAplikacija = 2,
  kPodnaslov = 3,
  kPodesavanja = 4,
  kZvuk = 5,
  kZaslugeSlika = 6,
  kPosaljiUtisak = 7,
  kOceniAplikaciju = 8,
  kLajkujte = 9,
  kPozivalac = 10,
  kIsecanje = 11,
  kFotografija = 12,
  kU_Redu = 13,
  kNe = 14,
  kMozda = 20,
  kDa = 21,
  kDopadaLiVam = 22,
  kOceniteUProdavnici = 23,
  kNeHvala = 24,
  kOceni = 25,
  kZaslugeDijalog = 26,
  kIsecanjeKasnije = 27,
  kLicenca = 28,
  kAutor = 29,
  kStranicaSlike = 30,
};

struct Veza {
  const char* putanja;
  int unos;
};

const Veza kVeze[] = {
    {"/PocetniEkran/Podnaslov", kPodnaslov},
    {"/PocetniEkran/dugme_camera/Tekst", kKamera},
    {"/PocetniEkran/dugme_gallery/Tekst", kGalerija},
    {"/PocetniEkran/dugme_more_apps/Tekst", kJosAplikacija},
    {"/AnimacijeNaslova/NaslovCrop", kIsecanje},
    {"/AnimacijeNaslova/NaslovCamera", kKamera},
    {"/AnimacijeNaslova/NaslovPhoto", kFotografija},
    {"/AnimacijeNaslova/NaslovGallery", kGalerija},
    {"/HolderKamera/Za_Animaciju_Naslova/NaslovCamera", kKamera},
    {"/Galerija/EkranGalerije/Za_Animaciju_Naslova/NaslovGallery", kGalerija},
    {"/HolderSettings/Naslov", kPodesavanja},
    {"/HolderSettings/SettingsiOS/dugme_sound/Tekst", kZvuk},
    {"/HolderSettings/SettingsiOS/dugme_counter_timer/Tekst", kZaslugeSlika},
    {"/HolderSettings/SettingsiOS/dugme_send_feedback/Tekst", kPosaljiUtisak},
    {"/HolderSettings/SettingsiOS/dugme_rate_this_app/Tekst", kOceniAplikaciju},
    {"/HolderSettings/SettingsiOS/dugme_more_apps/Tekst", kJosAplikacija},
    {"/HolderSettings/SettingsiOS/dugme_like_us_on_fb/Tekst", kLajkujte},
    {"/HolderSettings/SettingsiOS/dugme_calldorado_settings/Tekst", kPozivalac},
    {"/HolderSettings/SettingsAndroid/dugme_sound_Android/Tekst", kZvuk},
    {"/HolderSettings/SettingsAndroid/dugme_send_feedback_Android/Tekst", kPosaljiUtisak},
    {"/HolderSettings/SettingsAndroid/dugme_rate_this_app_Android/Tekst", kOceniAplikaciju},
    {"/HolderSettings/SettingsAndroid/dugme_more_apps_Android/Tekst", kJosAplikacija},
    {"/HolderSettings/SettingsAndroid/dugme_like_us_on_fb_2/Tekst", kLajkujte},
    {"/HolderSettings/Dijalog_Timer/Panel/Tekst", kZaslugeDijalog},
    {"/HolderSettings/Dijalog_Timer/dugme_za_licencu/Tekst", kLicenca},
    {"/HolderSettings/Dijalog_Timer/dugme_za_autora/Tekst", kAutor},
    {"/HolderSettings/Dijalog_Timer/dugme_za_slicicu/Tekst", kStranicaSlike},
    {"/HolderSettings/Dijalog_Timer/dugme_ok/Tekst", kU_Redu},
    {"/Crop/Naslov", kIsecanje},
    {"/Crop/Tekst", kIsecanjeKasnije},
    {"/RateDijalog_1/Panel/Pitanje", kDopadaLiVam},
    {"/RateDijalog_1/dugme_no/Tekst", kNe},
    {"/RateDijalog_1/dugme_maybe/Tekst", kMozda},
    {"/RateDijalog_1/dugme_ok/Tekst", kDa},
    {"/RateDijalog_2/Panel/Pitanje", kOceniteUProdavnici},
    {"/RateDijalog_2/dugme_no/Tekst", kNeHvala},
    {"/RateDijalog_2/dugme_ok/Tekst", kOceni},
};

// Texts whose strings the screens set themselves (look names, the status
// line, the countdown, the short notice): they take the language's font only.
const char* const kStatickiTekstovi[] = {
    "/HolderKamera/Poruka_Kamere/Tekst",
    "/HolderKamera/Text_Za_Timer/Broj",
    "/KratkaPoruka/Tekst",
};

TextMesh* tekst(Scene& scene, const char* putanja) {
  SceneObject* o = scene.findByPath(putanja);
  return o ? o->getComponent<TextMesh>() : nullptr;
}

}  // namespace

Spisak_Tekstova& buildTextCatalogue(Engine& engine, bool languageKeys) {
  Scene& scene = engine.scene();
  Spisak_Tekstova& katalog = scene.createObject(protocol::object::kTextCatalogue).addComponent<Spisak_Tekstova>();
  katalog.tasteriZaJezik = languageKeys;
  for (const Veza& veza : kVeze) {
    TextMesh* mesh = tekst(scene, veza.putanja);
    if (!mesh) {
      engine.log().warning(std::string("Spisak_Tekstova: no text at ") + veza.putanja);
      continue;
    }
    Spisak_Tekstova::Tekstovi& t = katalog.tekstovi.emplace_back();
    t.opis_teksta = veza.putanja;
    t.transform_teksta = mesh;
    t.redni_broj_u_xml_u = veza.unos;
  }
  for (const char* putanja : kStatickiTekstovi)
    if (TextMesh* mesh = tekst(scene, putanja)) katalog.textovi_koji_se_citaju_iz_statickih_stringova.push_back(mesh);
  return katalog;
}
