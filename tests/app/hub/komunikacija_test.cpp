#include "app/core/komunikacija.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/podesavanja.h"
#include "engine/assets/asset_cache.h"
#include "engine/devices/native_side.h"
#include "engine/platform/posix_file_system.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "hub_session.h"

namespace hub_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Prelaz = Podesavanja::Prelazi_Iz_Ekrana_U_Ekran;

class KomunikacijaTest : public HubSession {
 protected:
  void SetUp() override { launch(); }
  engine::Preferences& prefs() { return engine().preferences(); }
  void send(const std::string& method, const engine::MessageArg& arg = {}) {
    object("/Komunikacija").sendMessage(method, arg);
  }
  void frames(int n) { ASSERT_EQ(run("frames " + std::to_string(n)), ""); }
};

TEST_F(KomunikacijaTest, StartUpMakesTheOneHubTheFolderAndTheFirstLaunchStamp) {
  // launch() has run no frame yet, so the hub registers itself, makes the folder and writes the
  // stamp while the scene is being built.
  EXPECT_EQ(app().Sistem, object("/Komunikacija").getComponent<Komunikacija>());
  EXPECT_TRUE(std::filesystem::is_directory(dataFolder() + "/Vistora"));
  EXPECT_EQ(prefs().getString("firstTimeEnterInApp"), "05/06/2024 10:00:00") << "local time, general form";

  // A second hub removes its own object and changes nothing.
  engine::SceneObject& second = engine().scene().createObject("DrugaKomunikacija");
  second.addComponent<Komunikacija>();
  // The second hub's object is gone after one frame. On its way out it must leave app().Sistem
  // alone, or the app would lose the hub it still has.
  frames(1);
  EXPECT_EQ(engine().scene().findByPath("/DrugaKomunikacija"), nullptr);
  EXPECT_EQ(app().Sistem, object("/Komunikacija").getComponent<Komunikacija>());

  // Written once per installation.
  relaunch();
  ASSERT_EQ(run("advance-clock 259200\nframes 1"), "");
  EXPECT_EQ(prefs().getString("firstTimeEnterInApp"), "05/06/2024 10:00:00");
}

TEST_F(KomunikacijaTest, GoingToTheBackgroundStampsSavesAndSchedulesTheReminders) {
  // The stored number counts 100-nanosecond ticks since the year 1, 638505792000000000 at this
  // moment. Setting the top bit takes 9223372036854775808 off when it is read as a signed number,
  // which gives -8584866244854775808.
  ASSERT_EQ(run("pause"), "");
  // 2024-05-06 08:00 UTC in ticks, with the local-time bit.
  EXPECT_EQ(prefs().getString("StaroVremeIzlaz"), "-8584866244854775808");
  EXPECT_THAT(reminders().calls, ElementsAre("Zakazi_notifikacije()"));
  // A second Preferences object on the same file sees just what was written out; prefs() would
  // also return a value that is still in memory.
  engine::Log log(8, false);
  engine::PosixFileSystem files(log);
  engine::Preferences onDisk(files, log, prefs().filePath());
  EXPECT_EQ(onDisk.getString("StaroVremeIzlaz"), "-8584866244854775808");
  EXPECT_TRUE(onDisk.has("firstTimeEnterInApp"));

  // Closing the app schedules them too.
  ASSERT_EQ(run("resume"), "");
  engine().scene().destroy(object("/Komunikacija"));
  frames(1);
  EXPECT_THAT(reminders().calls, ElementsAre("Zakazi_notifikacije()", "Zakazi_notifikacije()"));
  EXPECT_EQ(app().Sistem, nullptr);
}

TEST_F(KomunikacijaTest, ComingBackCancelsTheRemindersAndRestartsTheCancelCheck) {
  object("/PocetniEkran").setActive(false);
  hub().treba_da_bira_sliku = true;
  // The first check would be due 18 frames after the first return, which is 8 after the second.
  // With the home screen still off 17 frames after the second, that check must have been stopped;
  // the new one fires on the 18th.
  ASSERT_EQ(run("pause\nresume\nframes 10\npause\nresume"), "");
  EXPECT_EQ(callsTo("Otkazi_sve_notifikacije"), 2);
  frames(17);
  EXPECT_FALSE(object("/PocetniEkran").activeSelf()) << "the first check was stopped by the second return";
  frames(1);
  EXPECT_TRUE(object("/PocetniEkran").activeSelf());
  EXPECT_FALSE(hub().treba_da_bira_sliku);
}

TEST_F(KomunikacijaTest, OperationsAndRedirectingCallbacksMakeTheirNativeCalls) {
  struct Case {
    const char* method;
    engine::MessageArg argument;
    std::vector<std::string> calls;
  };
  // The dialog callbacks match their argument exactly, case included: "Camera" and an empty text
  // make no call. UpaliLoader is absent because its native call comes after a delay.
  const Case cases[] = {
      {"TraziPermisijuZaKameru", {}, {"TraziPermisijuZaKameru()"}},
      {"TraziPermisijuZaGaleriju", {}, {"TraziPermisijuZaGaleriju()"}},
      {"ProveriZadnjuSliku", {}, {"GetZadnjiFajlSrediIPosaljiPoruku()"}},
      {"UgasiLoader", {}, {"UgasiLoader()"}},
      {"MoreApps", {}, {"MoreApps()"}},
      {"Rate", {}, {"Rate()"}},
      {"MailTo", {}, {"MailTo()"}},
      {"LikeUsOnFacebook", {}, {"LikeUsOnFacebook()"}},
      {"CalldoradoSettings", {}, {"CalldoradoSettings()"}},
      {"Flurry_Event", std::string("share : Mono"), {"Flurry_Event(\"share : Mono\")"}},
      // The picker covers the app, which comes back and cancels its reminders.
      {"OdaberiSliku", {}, {"OdaberiSliku()", "Otkazi_sve_notifikacije()"}},
      {"PrikaziPrviDijalog", std::string("camera"), {"TraziPermisijuZaKameru()"}},
      {"PrikaziPrviDijalog", std::string("writeExternal"), {"TraziPermisijuZaGaleriju()"}},
      {"PrikaziPrviDijalog", std::string("Camera"), {}},
      {"PrikaziDrugiDijalog", std::string("camera"), {"GoToSettingsKamera()"}},
      {"PrikaziDrugiDijalog", std::string("writeExternal"), {"GoToSettingsExternal()"}},
      {"PrikaziDrugiDijalog", std::string(""), {}},
  };
  for (const Case& c : cases) {
    // The cases share one session and its growing call list, so the comparison starts at the
    // length the list had before the message.
    std::size_t before = nativeCalls().size();
    send(c.method, c.argument);
    std::vector<std::string> calls = nativeCalls();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + before, calls.end()), c.calls) << c.method;
  }
}

TEST_F(KomunikacijaTest, PrePermissionStepsPassAtOnceToTheHomeScreen) {
  // This step puts no question to the native side: the request goes straight to the home screen
  // method that the callback also ends in, and the callback's text makes no difference.
  hub().TraziPredpermisijuZaKameru();
  hub().TraziPredpermisijuZaGaleriju();
  send("ProsoPredPermisijuZaKameru", std::string("ignored"));
  EXPECT_THAT(home().calls, ElementsAre("ProsoPredPermisijuZaKameru()", "ProsoPredPermisijuZaGaleriju()",
                                        "ProsoPredPermisijuZaKameru()"));
  EXPECT_THAT(nativeCalls(), IsEmpty());
}

TEST_F(KomunikacijaTest, GrantedPermissionsReachTheHomeScreenSwitchingItOnWhenItIsOff) {
  send("ProsoPermisijuZaKameru", std::string());
  EXPECT_THAT(home().calls, ElementsAre("DobioPermisijuZaKameru()"));
  EXPECT_EQ(prefs().getInt("permisija_za_kameru_"), 1);

  home().calls.clear();
  // A screen that is off has to be switched on before it is told of the grant, so
  // Paljenje_Pocetnog_Ekrana() must come first; ElementsAre checks that order as well.
  object("/PocetniEkran").setActive(false);
  send("ProsoPermisijuZaGaleriju", std::string());
  EXPECT_THAT(home().calls, ElementsAre("Paljenje_Pocetnog_Ekrana()", "DobioPermisijuZaGaleriju()"));
  EXPECT_TRUE(object("/PocetniEkran").activeSelf());
  EXPECT_EQ(prefs().getInt("permisija_za_galeriju_"), 1);
}

TEST_F(KomunikacijaTest, TheGalleryPermissionGoesToTheCameraScreenOnlyInItsOwnPickerFlow) {
  struct Case {
    bool newTransition;
    bool cameraActive;
    bool toCamera;
  };
  // Both conditions are needed: the new transition on and the camera screen active. With either
  // one missing the grant goes to the home screen, which stays on throughout, so no switching-on
  // call precedes it.
  for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    podesavanja().iz_kamere_u_galeriju_novo = c.newTransition;
    object("/HolderKamera").setActive(c.cameraActive);
    home().calls.clear();
    camera().calls.clear();
    send("ProsoPermisijuZaGaleriju", std::string());
    if (c.toCamera) {
      EXPECT_THAT(camera().calls, ElementsAre("DobioPermisijuZaGaleriju(komunikacija)"));
      EXPECT_THAT(home().calls, IsEmpty());
    } else {
      EXPECT_THAT(camera().calls, IsEmpty());
      EXPECT_THAT(home().calls, ElementsAre("DobioPermisijuZaGaleriju()"));
    }
  }
}

TEST_F(KomunikacijaTest, APickedPictureIsStoredAndOpensTheCrop) {
  // Loaded for the picker's screen and no longer held.
  engine().assets().texture("Looks/lut_00.png");
  // Without bytes in use here, the zero at the end would prove nothing. It shows that a pick
  // releases cached textures nobody holds any more.
  ASSERT_GT(engine().assets().textureBytes(), 0);
  send("ZapamtiPutanju", std::string("/home/ana/Pictures/more.jpg"));
  EXPECT_TRUE(hub().izabrana_slika);
  EXPECT_EQ(podesavanja().trenutni_prelaz, Prelaz::iz_intenta_u_crop);
  EXPECT_EQ(prefs().getString("putanja_do_slike_iz_galerije_uredjaja"), "/home/ana/Pictures/more.jpg");
  EXPECT_THAT(home().calls, ElementsAre("Izabrana_Slika()"));
  EXPECT_TRUE(object("/Crop").activeSelf());
  EXPECT_EQ(engine().assets().textureBytes(), 0);
}

TEST_F(KomunikacijaTest, APictureFromAnotherAppClosesTheGalleryFirst) {
  // Starts from the gallery open and the home screen off. The gallery is sent home first and the
  // crop opened after it, so that of these three screens just the crop is left on.
  object("/Galerija").setActive(true);
  object("/PocetniEkran").setActive(false);
  send("IzIntentaNekeDrugeAplikacije", std::string("/tmp/poslata.png"));
  EXPECT_THAT(gallery().calls, ElementsAre("IdiNaHomeEkran()"));
  EXPECT_FALSE(object("/Galerija").activeSelf());
  EXPECT_THAT(home().calls, ElementsAre("Izabrana_Slika()"));
  EXPECT_TRUE(object("/Crop").activeSelf());
  EXPECT_FALSE(object("/PocetniEkran").activeSelf());
  EXPECT_EQ(prefs().getString("putanja_do_slike_iz_galerije_uredjaja"), "/tmp/poslata.png");
}

TEST_F(KomunikacijaTest, PathsThatAreNoFullPathsAreRefusedWithALogLine) {
  object("/Galerija").setActive(true);
  for (const char* method : {"ZapamtiPutanju", "IzIntentaNekeDrugeAplikacije", "PutanjaZadnjeSlike"}) {
    // The explicit length of 4 keeps the null character and the "b" behind it. Without it the
    // string would end at "/a", which has the form of a full path.
    for (std::string path : {std::string(), std::string("slika.png"), std::string("/a\0b", 4)}) {
      send(method, path);
    }
    // Three bad paths give three lines, and the method's name in the fragment keeps the lines of
    // the other two methods out of the count.
    EXPECT_EQ(logLinesWith(std::string(method) + ": \""), 3) << method;
  }
  EXPECT_FALSE(hub().izabrana_slika);
  EXPECT_THAT(gallery().calls, IsEmpty());
  EXPECT_THAT(home().calls, IsEmpty());
  EXPECT_FALSE(prefs().has("putanja_do_slike_iz_galerije_uredjaja"));
  EXPECT_FALSE(prefs().has("putanja_do_zadnje_slike"));

  send("PutanjaZadnjeSlike", std::string("/slike/zadnja.png"));
  EXPECT_EQ(prefs().getString("putanja_do_zadnje_slike"), "/slike/zadnja.png");
}

TEST_F(KomunikacijaTest, RateAndInstalledAppCallbacksSetTheGlobalState) {
  send("StariRate", std::string("x"));
  EXPECT_FALSE(podesavanja().novi_rate);
  send("NoviRate", std::string());
  EXPECT_TRUE(podesavanja().novi_rate);

  send("Instalirane_Aplikacije_Za_Prvi_Red", std::string("1#com.instagram.android"));
  EXPECT_EQ(podesavanja().share_varijanta_prvi_red, 2);
  EXPECT_EQ(podesavanja().Dugme_Prvi_Red[1], Podesavanja::Vrsta_Dugmeta_Prvi_Red::DefaultShare);
  send("Instalirane_Aplikacije_Za_Drugi_Red", std::string("0"));
  EXPECT_EQ(podesavanja().share_varijanta_drugi_red, 1);
  EXPECT_EQ(podesavanja().Dugme_Drugi_red[0], Podesavanja::Vrsta_Dugmeta_Drugi_red::default_dugme);

  // "dva" is no number, so the list is refused whole: the row keeps the two buttons set by the
  // earlier list, and one log line quotes the text.
  send("Instalirane_Aplikacije_Za_Prvi_Red", std::string("dva#com.instagram.android"));
  EXPECT_EQ(podesavanja().share_varijanta_prvi_red, 2);
  EXPECT_EQ(logLinesWith("Instalirane_Aplikacije_Za_Prvi_Red: \"dva#"), 1);
}

TEST_F(KomunikacijaTest, AFirstLaunchTextThatIsNoDateFailsTheTestAndTheReturnGoesOn) {
  prefs().setString("firstTimeEnterInApp", "jucer u podne");
  ASSERT_EQ(run("advance-clock 46800"), "");
  object("/PocetniEkran").setActive(false);
  hub().treba_da_bira_sliku = true;
  // The stamp is not looked at on the first return, when the count is 1. On the second the
  // unreadable text makes the time test fail without raising an error, so the handler still
  // cancels the reminders and starts the check, which comes due on the 18th frame.
  ASSERT_EQ(run("pause\nresume\npause\nresume\nframes 18"), "");
  EXPECT_EQ(app().broj_rate_a, 2);
  EXPECT_FALSE(object("/RateDijalog_1").activeSelf());
  EXPECT_FALSE(prefs().has("Rateovao"));
  EXPECT_EQ(logLinesWith("\"jucer u podne\" is no date"), 1) << "looked at on the second return only";
  EXPECT_EQ(callsTo("Otkazi_sve_notifikacije"), 2);
  EXPECT_TRUE(object("/PocetniEkran").activeSelf()) << "the cancel check still ran";
}

TEST_F(KomunikacijaTest, AFailingCallReachesItsCallerNamingTheCall) {
  ASSERT_EQ(run("native-policy Rate fail"), "");
  try {
    // Called directly, the hub lets the error through to the caller; in a handler reached by a
    // message the same kind of failure ends as a log line.
    hub().Android_Simple_Funkcija("Rate");
    FAIL() << "no error";
  } catch (const engine::NativeCallError& error) {
    EXPECT_THAT(error.what(), HasSubstr("native Rate() failed: the script made Rate fail"));
  }
  // The policy goes by the function's name, so the call with two strings fails as well. Failed
  // calls are recorded too, which is why both Rate entries stand in the list below.
  EXPECT_THROW(hub().Android_Funkcija_Dva_String_Parametra("Rate", "a", "b"), engine::NativeCallError);
  hub().Android_Funkcija_Int("Zakazi", 7);
  hub().Android_Funkcija_String("Ime", "tekst");
  EXPECT_THAT(nativeCalls(), ElementsAre("Rate()", "Rate(\"a\", \"b\")", "Zakazi(7)", "Ime(\"tekst\")"));
}

}  // namespace
}  // namespace hub_testing
