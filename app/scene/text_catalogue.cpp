/*
 * Ties text meshes already in the scene to their language entries, using one table of object paths
 * and entry numbers. buildTextCatalogue() resolves the paths once and keeps pointers to the
 * meshes, so an object created or renamed later is not picked up. Fixed texts are stored with
 * their entry number; texts that change while running go to a separate list as bare meshes. A path
 * that leads to no text is skipped, with a warning unless the row is marked optional.
 */
#include "app/scene/text_catalogue.h"

#include "app/localisation/spisak_tekstova.h"
#include "app/localisation/unosi.h"
#include "app/protocol/protocol.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

using namespace unos;

// Links the path of an object holding a TextMesh to the number of the entry it shows.
struct Veza {
  const char* putanja;
  int unos;
  bool poOpciji = false;  // a scene option may leave its object out
};

// Paths repeat the object names given by the screen builders and have to change with them. Several
// paths may share an entry: Kamera serves the start screen's button and two titles. The caller-ID
// row is the optional one, because SettingsScreenOptions can leave that button out.
const Veza kVeze[] = {
    {"/PocetniEkran/Podnaslov", Podnaslov},
    {"/PocetniEkran/dugme_camera/Tekst", Kamera},
    {"/PocetniEkran/dugme_gallery/Tekst", Galerija},
    {"/PocetniEkran/dugme_more_apps/Tekst", JosAplikacija},
    {"/AnimacijeNaslova/NaslovCrop", Isecanje},
    {"/AnimacijeNaslova/NaslovCamera", Kamera},
    {"/AnimacijeNaslova/NaslovPhoto", Fotografija},
    {"/AnimacijeNaslova/NaslovGallery", Galerija},
    {"/HolderKamera/Za_Animaciju_Naslova/NaslovCamera", Kamera},
    {"/Galerija/EkranGalerije/Za_Animaciju_Naslova/NaslovGallery", Galerija},
    {"/HolderSettings/Naslov", NaslovPodesavanja},
    {"/HolderSettings/SettingsiOS/dugme_sound/Tekst", Zvuk},
    {"/HolderSettings/SettingsiOS/dugme_counter_timer/Tekst", ZaslugeSlika},
    {"/HolderSettings/SettingsiOS/dugme_send_feedback/Tekst", PosaljiUtisak},
    {"/HolderSettings/SettingsiOS/dugme_rate_this_app/Tekst", OceniAplikaciju},
    {"/HolderSettings/SettingsiOS/dugme_more_apps/Tekst", JosAplikacija},
    {"/HolderSettings/SettingsiOS/dugme_like_us_on_fb/Tekst", Lajkujte},
    {"/HolderSettings/SettingsiOS/dugme_calldorado_settings/Tekst", Pozivalac, true},
    {"/HolderSettings/SettingsAndroid/dugme_sound_Android/Tekst", Zvuk},
    {"/HolderSettings/SettingsAndroid/dugme_send_feedback_Android/Tekst", PosaljiUtisak},
    {"/HolderSettings/SettingsAndroid/dugme_rate_this_app_Android/Tekst", OceniAplikaciju},
    {"/HolderSettings/SettingsAndroid/dugme_more_apps_Android/Tekst", JosAplikacija},
    {"/HolderSettings/SettingsAndroid/dugme_like_us_on_fb_2/Tekst", Lajkujte},
    {"/HolderSettings/Dijalog_Timer/Panel/Tekst", ZaslugeDijalog},
    {"/HolderSettings/Dijalog_Timer/dugme_za_licencu/Tekst", Licenca},
    {"/HolderSettings/Dijalog_Timer/dugme_za_autora/Tekst", Autor},
    {"/HolderSettings/Dijalog_Timer/dugme_za_slicicu/Tekst", StranicaSlike},
    {"/HolderSettings/Dijalog_Timer/dugme_ok/Tekst", U_Redu},
    {"/HolderCrop/Za_Animaciju_Naslova/NaslovCrop", Isecanje},
    {"/HolderKameraZaSliku/Za_Animaciju_Naslova/NaslovPhoto", Fotografija},
    {"/RateDijalog_1/Panel/Pitanje", DopadaLiVam},
    {"/RateDijalog_1/dugme_no/Tekst", Ne},
    {"/RateDijalog_1/dugme_maybe/Tekst", Mozda},
    {"/RateDijalog_1/dugme_ok/Tekst", Da},
    {"/RateDijalog_2/Panel/Pitanje", OceniteUProdavnici},
    {"/RateDijalog_2/dugme_no/Tekst", NeHvala},
    {"/RateDijalog_2/dugme_ok/Tekst", Oceni},
};

// Gives null both when the path finds nothing and when the object has no TextMesh, so callers need
// one test. Screens such as HolderSettings are built switched off, so the lookup has to reach
// inactive objects.
TextMesh* tekst(Scene& scene, const char* putanja) {
  SceneObject* o = scene.findByPath(putanja);
  return o ? o->getComponent<TextMesh>() : nullptr;
}

}  // namespace

const std::vector<text_fit::RunTimeText>& runTimeTexts() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<text_fit::RunTimeText> texts{
      {"/HolderKamera/Poruka_Kamere/Tekst", {KameraIskljucena, KameraNeOdgovara, KameraNePocinje}, {}},
      {"/HolderKamera/Text_Za_Timer/Broj", {}, {}},  // digits only
      {"/HolderKamera/Interfejs_Za_Slikanje/dugme_timer/Ukljucen/Natpis/Tekst", {TrajanjeTajmera}, {3, 6, 9}},
      {"/KratkaPoruka/Tekst", {SnimakNijeSacuvan, PodesavanjaNisuSacuvana, SlikaNijeOtvorena}, {}},
  };
  return texts;
}

Spisak_Tekstova& buildTextCatalogue(Engine& engine, bool languageKeys) {
  Scene& scene = engine.scene();
  Spisak_Tekstova& katalog = scene.createObject(protocol::object::kTextCatalogue).addComponent<Spisak_Tekstova>();
  katalog.tasteriZaJezik = languageKeys;
  for (const Veza& veza : kVeze) {
    TextMesh* mesh = tekst(scene, veza.putanja);
    if (!mesh) {
      if (!veza.poOpciji) engine.log().warning(std::string("Spisak_Tekstova: no text at ") + veza.putanja);
      // No entry is added for a missing text, so positions in `tekstovi` need not match those in
      // kVeze.
      continue;
    }
    Spisak_Tekstova::Tekstovi& t = katalog.tekstovi.emplace_back();
    t.opis_teksta = veza.putanja;
    t.transform_teksta = mesh;
    t.redni_broj_u_xml_u = veza.unos;
  }
  for (const text_fit::RunTimeText& r : runTimeTexts()) {
    const char* putanja = r.putanja;
    // These rows have no optional flag: a missing one is always reported.
    if (TextMesh* mesh = tekst(scene, putanja))
      katalog.textovi_koji_se_citaju_iz_statickih_stringova.push_back(mesh);
    else
      engine.log().warning(std::string("Spisak_Tekstova: no text at ") + putanja);
  }
  return katalog;
}
