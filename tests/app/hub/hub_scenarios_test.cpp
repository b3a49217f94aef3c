// Flows across the hub, the scripted native side and the screens, driven by
// scripts as the headless host runs them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/camera/kontrola_kamere.h"
#include "app/core/podesavanja.h"
#include "engine/devices/camera_feed.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "hub_session.h"

namespace hub_testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Prelaz = Podesavanja::Prelazi_Iz_Ekrana_U_Ekran;

class HubScenario : public HubSession {
 protected:
  void SetUp() override { launch(); }
  bool active(const char* path) { return object(path).activeSelf(); }
  bool rateDialogShown() { return active("/RateDijalog_1"); }
};

TEST_F(HubScenario, TheSecondReturnOffersTheRateDialogHalfADayAfterTheFirstLaunch) {
  ASSERT_EQ(run("advance-clock 46800\npause\nresume\nframes 1"), "");
  EXPECT_FALSE(rateDialogShown()) << "the first return counts 1";
  ASSERT_EQ(run("pause\nresume\nframes 1"), "");
  EXPECT_TRUE(rateDialogShown());
  EXPECT_EQ(engine().preferences().getInt("Rateovao"), 1);

  object("/RateDijalog_1").setActive(false);
  // Together with the first 46800 seconds this makes 37 hours, whose hours component is again 13.
  // The time test would pass, so it is not the clock that keeps the dialog away here.
  ASSERT_EQ(run("pause\nresume\nadvance-clock 86400\npause\nresume\nframes 1"), "");
  EXPECT_FALSE(rateDialogShown()) << "later returns never offer it";
}

TEST_F(HubScenario, TheRateTestLooksAtTheHoursComponentOfTheTimeSinceTheFirstLaunch) {
  struct Case {
    const char* sinceFirstLaunch;  // seconds
    bool offered;
  };
  const Case cases[] = {
      {"43199", false},   // 11:59:59
      {"43200", true},    // 12 h
      {"86399", true},    // 23:59:59
      {"86400", false},   // exactly a day: the hours component is 0
      {"90000", false},   // 25 h
      {"129600", true},   // 36 h
      {"-46800", false},  // a clock set back 13 h
  };
  for (const Case& c : cases) {
    // A relaunch sets the clock back to the launch time but keeps the data folder, and with it the
    // first-launch stamp, so the offsets all count from the same moment. Rateovao survives in the
    // same way: without deleting it, the first case that shows the dialog would silence the ones
    // after it.
    relaunch();
    engine().preferences().deleteKey("Rateovao");
    ASSERT_EQ(run(std::string("advance-clock ") + c.sinceFirstLaunch + "\npause\nresume\npause\nresume\nframes 1"), "");
    EXPECT_EQ(rateDialogShown(), c.offered) << c.sinceFirstLaunch << " s";
  }
}

TEST_F(HubScenario, AStoredRateovaoKeepsTheDialogAway) {
  engine().preferences().setInt("Rateovao", 1);
  ASSERT_EQ(run("advance-clock 46800\npause\nresume\npause\nresume\nframes 1"), "");
  EXPECT_FALSE(rateDialogShown());
}

TEST_F(HubScenario, AReturnFromThePickerDoesNotCount) {
  // The picker covers the app much as pause and resume do. Its return must leave the count at 1,
  // or the next real return would be the third and the dialog would be missed.
  ASSERT_EQ(run("advance-clock 46800\npause\nresume\nmessage Komunikacija OdaberiSliku\nframes 1"), "");
  EXPECT_EQ(app().broj_rate_a, 1);
  EXPECT_FALSE(rateDialogShown());
  ASSERT_EQ(run("pause\nresume\nframes 1"), "");
  EXPECT_TRUE(rateDialogShown()) << "the real second return";
}

TEST_F(HubScenario, WhileTheCountStandsAtTwoEachPickerReturnTestsAgain) {
  ASSERT_EQ(run("advance-clock 3600\npause\nresume\npause\nresume\nframes 1"), "");
  EXPECT_FALSE(rateDialogShown()) << "one hour after the first launch";
  // 3600 and 43200 seconds add up to 13 hours. The picker's return adds nothing to the count, yet
  // the count still equals two, and the time test depends on that value and not on its having just
  // changed.
  ASSERT_EQ(run("advance-clock 43200\nmessage Komunikacija OdaberiSliku\nframes 1"), "");
  EXPECT_EQ(app().broj_rate_a, 2);
  EXPECT_TRUE(rateDialogShown());
}

TEST_F(HubScenario, ACancelledWatchedPickShowsTheHomeScreenAfterAThirdOfASecond) {
  // The crop screen's back: the home screen's watched pick.
  object("/PocetniEkran").setActive(false);
  object("/Crop").setActive(true);
  podesavanja().trenutni_prelaz = Prelaz::iz_cropa_u_intent;
  home().IzKamereUGaleriju();
  ASSERT_THAT(nativeCalls(), ElementsAre("OdaberiSliku()", "Otkazi_sve_notifikacije()"));
  // A frame lasts a sixtieth of a second, so the 0.3 s check is due on the 18th frame. Stopping
  // one short pins the delay from both sides: the transition is still the old one after 17 frames.
  ASSERT_EQ(run("frames 17"), "");
  EXPECT_EQ(podesavanja().trenutni_prelaz, Prelaz::iz_cropa_u_intent);
  ASSERT_EQ(run("frames 1"), "");
  EXPECT_EQ(podesavanja().trenutni_prelaz, Prelaz::iz_intenta_u_pocetni);
  EXPECT_TRUE(active("/PocetniEkran"));
  EXPECT_FALSE(hub().treba_da_bira_sliku);
}

TEST_F(HubScenario, ACancelledWatchedPickSwitchesTheHomeScreenOnWhenTheCameraIsOff) {
  podesavanja().iz_kamere_u_galeriju_novo = true;
  object("/PocetniEkran").setActive(false);
  ASSERT_EQ(run("message Komunikacija Postavi_treba_da_bira_sliku 1\nmessage Komunikacija OdaberiSliku\nwait 0.3"), "");
  EXPECT_TRUE(active("/PocetniEkran"));
  EXPECT_EQ(podesavanja().trenutni_prelaz, Prelaz::iz_intenta_u_pocetni);
  EXPECT_THAT(camera().calls, IsEmpty());
}

TEST_F(HubScenario, ACancelledPickFromTheGalleryButtonChangesNothing) {
  podesavanja().trenutni_prelaz = Prelaz::iz_pocetnog_u_intent;
  // treba_da_bira_sliku was not raised, so the hub is not watching this pick. The home screen is
  // switched off by hand because a watched pick would give itself away by switching it on within
  // the second.
  object("/PocetniEkran").setActive(false);
  ASSERT_EQ(run("message Komunikacija OdaberiSliku\nwait 1"), "");
  EXPECT_FALSE(active("/PocetniEkran"));
  EXPECT_EQ(podesavanja().trenutni_prelaz, Prelaz::iz_pocetnog_u_intent);
}

TEST_F(HubScenario, APickAnswersBeforeTheCheckAndTheCropStays) {
  object("/PocetniEkran").setActive(false);
  ASSERT_EQ(run("native-policy OdaberiSliku pick /home/ana/Slike/more.jpg"), "");
  // The scripted pick arrives well inside the 0.3 s delay. It raises izabrana_slika, which is how
  // the later check tells a finished pick from a cancelled one, and both flags are down again once
  // the check has run.
  home().IzKamereUGaleriju();
  ASSERT_EQ(run("wait 0.5"), "");
  EXPECT_THAT(home().calls, ElementsAre("IzKamereUGaleriju()", "Paljenje_Pocetnog_Ekrana()", "Izabrana_Slika()"));
  EXPECT_TRUE(active("/Crop"));
  EXPECT_FALSE(active("/PocetniEkran")) << "the check found the pick done";
  EXPECT_EQ(podesavanja().trenutni_prelaz, Prelaz::iz_intenta_u_crop);
  EXPECT_EQ(engine().preferences().getString("putanja_do_slike_iz_galerije_uredjaja"), "/home/ana/Slike/more.jpg");
  EXPECT_FALSE(hub().treba_da_bira_sliku);
  EXPECT_FALSE(hub().izabrana_slika);
  EXPECT_EQ(app().broj_rate_a, 0);
}

TEST_F(HubScenario, PermissionPoliciesAnswerOnTheNextFrame) {
  struct Case {
    const char* request;
    const char* policy;
    std::vector<std::string> homeCalls;
    std::vector<std::string> laterNativeCalls;  // after the request itself
  };
  // A plain refusal ends in the same call PrikaziPrviDijalog makes, a second request; a lasting
  // one ends in the settings call of PrikaziDrugiDijalog. The second request is itself answered a
  // frame later, so one frame shows it once and not as a loop.
  const Case cases[] = {
      {"TraziPermisijuZaKameru", "grant", {"DobioPermisijuZaKameru()"}, {}},
      {"TraziPermisijuZaKameru", "refuse", {}, {"TraziPermisijuZaKameru()"}},
      {"TraziPermisijuZaKameru", "refuse-forever", {}, {"GoToSettingsKamera()"}},
      {"TraziPermisijuZaKameru", "silent", {}, {}},
      {"TraziPermisijuZaGaleriju", "grant", {"DobioPermisijuZaGaleriju()"}, {}},
      {"TraziPermisijuZaGaleriju", "refuse", {}, {"TraziPermisijuZaGaleriju()"}},
      {"TraziPermisijuZaGaleriju", "refuse-forever", {}, {"GoToSettingsExternal()"}},
      {"TraziPermisijuZaGaleriju", "silent", {}, {}},
  };
  for (const Case& c : cases) {
    relaunch();
    ASSERT_EQ(run(std::string("native-policy ") + c.request + " " + c.policy + "\nmessage Komunikacija " + c.request),
              "");
    EXPECT_THAT(home().calls, IsEmpty()) << "answers wait for the next frame";
    ASSERT_EQ(run("frames 1"), "");
    EXPECT_EQ(home().calls, c.homeCalls) << c.request << " " << c.policy;
    std::vector<std::string> calls = nativeCalls();
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.end()), c.laterNativeCalls)
        << c.request << " " << c.policy;
  }
}

TEST_F(HubScenario, TheNewestPictureComesFromThePathPolicy) {
  ASSERT_EQ(run("native-policy GetZadnjiFajlSrediIPosaljiPoruku path /slike/zadnja.png\n"
                "message Komunikacija ProveriZadnjuSliku\nframes 1\n"
                "expect-native GetZadnjiFajlSrediIPosaljiPoruku"),
            "");
  EXPECT_EQ(engine().preferences().getString("putanja_do_zadnje_slike"), "/slike/zadnja.png");
}

TEST_F(HubScenario, OnlyALowerCaseImaSwitchesTheNewTransitionOn) {
  struct Case {
    const char* argument;
    bool on;
  };
  // One session serves the whole list, so the order carries meaning: "Ima" follows an "ima" and
  // must switch the flag off, not leave it as it was, and the second "ima" must bring it back. The
  // trailing space at the end shows that the whole text is compared.
  for (Case c : {Case{"ima", true}, Case{"Ima", false}, Case{"\"\"", false}, Case{"nema", false}, Case{"ima", true},
                 Case{"\"ima \"", false}}) {
    ASSERT_EQ(run(std::string("native UkljuciNoviPrelaz ") + c.argument + "\nframes 1"), "");
    EXPECT_EQ(podesavanja().iz_kamere_u_galeriju_novo, c.on) << c.argument;
  }
}

TEST_F(HubScenario, TheBusyIndicatorShowsOnlyAfterItsDelay) {
  ASSERT_EQ(run("message Komunikacija UpaliLoader\nwait 0.45\nmessage Komunikacija UgasiLoader\nwait 1"), "");
  EXPECT_THAT(nativeCalls(), ElementsAre("UgasiLoader()")) << "hidden before it was shown";

  ASSERT_EQ(run("message Komunikacija UpaliLoader\nframes 29"), "");
  EXPECT_EQ(callsTo("UpaliLoader"), 0);
  ASSERT_EQ(run("frames 1"), "");
  EXPECT_EQ(callsTo("UpaliLoader"), 1) << "at 0.5 s";

  // UpaliLoader2 waits 0.1 s, six frames, and replaces the pending request. Had the earlier one
  // stayed alive, it would have come due 30 frames after it was made, within the last wait, and
  // the count would reach 3.
  ASSERT_EQ(run("message Komunikacija UpaliLoader\nframes 3\nmessage Komunikacija UpaliLoader2\nframes 5"), "");
  EXPECT_EQ(callsTo("UpaliLoader"), 1);
  ASSERT_EQ(run("frames 1\nwait 1"), "");
  EXPECT_EQ(callsTo("UpaliLoader"), 2) << "one show, 0.1 s after the second request";
}

TEST_F(HubScenario, AFailingNativeCallEndsItsHandlerWithOneLogLine) {
  ASSERT_EQ(run("native-policy TraziPermisijuZaKameru fail\nnative PrikaziPrviDijalog camera\nframes 1"), "");
  EXPECT_EQ(logLinesWith("native TraziPermisijuZaKameru() failed"), 1);
  EXPECT_EQ(callsTo("TraziPermisijuZaKameru"), 1);

  // Everything else goes on.
  ASSERT_EQ(run("native UkljuciNoviPrelaz ima\nmessage Komunikacija MoreApps\nframes 1\nexpect-native MoreApps"), "");
  EXPECT_TRUE(podesavanja().iz_kamere_u_galeriju_novo);

  // A failure inside a routine ends the routine.
  ASSERT_EQ(run("native-policy UpaliLoader fail\nmessage Komunikacija UpaliLoader\nwait 0.6"), "");
  EXPECT_EQ(logLinesWith("native UpaliLoader() failed"), 1);

  // A failure at the return comes after the check was started and the return counted.
  object("/PocetniEkran").setActive(false);
  // The failing call ends the return's handler, so just the steps ahead of it take effect. The
  // count of 1 and the home screen shown 0.3 s later depend on counting and starting the check
  // before the reminders are cancelled.
  hub().treba_da_bira_sliku = true;
  ASSERT_EQ(run("native-policy Otkazi_sve_notifikacije fail\npause\nresume\nwait 0.3"), "");
  EXPECT_EQ(logLinesWith("native Otkazi_sve_notifikacije() failed"), 1);
  EXPECT_EQ(app().broj_rate_a, 1);
  EXPECT_TRUE(active("/PocetniEkran"));
}

class CameraScreenScenario : public HubSession {
 protected:
  void SetUp() override { launch(true); }
  engine::CameraFeed* feed() {
    return engine().scene().findByPath("/HolderKamera")->getComponent<kontrolaKamere>()->TeksturaKamera.get();
  }
};

TEST_F(CameraScreenScenario, ACancelledPickInTheNewTransitionRestartsTheCameraFeed) {
  ASSERT_EQ(run("native UkljuciNoviPrelaz ima\nframes 1"), "");
  engine().scene().findByPath("/PocetniEkran")->setActive(false);
  engine().scene().findByPath("/HolderKamera")->setActive(true);
  ASSERT_EQ(run("wait 0.5"), "");
  ASSERT_TRUE(feed() && feed()->isPlaying());

  // The gallery button stops the feed and asks for the picker through the hub.
  ASSERT_EQ(run("tap-object dugme_galerija_kamera"), "");
  ASSERT_FALSE(feed()->isPlaying());
  // How many frames the screen takes to reach the picker is left open, up to 60. The loop ends on
  // the frame that makes the call, and with it the return, so the frames counted below start from
  // there.
  for (int frame = 0; frame < 60 && callsTo("OdaberiSliku") == 0; ++frame) ASSERT_EQ(run("frames 1"), "");
  ASSERT_EQ(callsTo("OdaberiSliku"), 1);
  EXPECT_THAT(nativeCalls(), Contains("TraziPermisijuZaGaleriju()"));

  // The hub's check comes 0.3 s after the return, before the camera screen's own 0.4 s.
  ASSERT_EQ(run("frames 17"), "");
  EXPECT_FALSE(feed()->isPlaying());
  // The 18th frame completes 0.3 s, six frames ahead of the camera screen's own check, so the
  // restart can be put down to the hub. The transition stays as it was, where a cancelled pick
  // with the camera off ends at iz_intenta_u_pocetni.
  ASSERT_EQ(run("frames 1"), "");
  EXPECT_TRUE(feed()->isPlaying());
  EXPECT_TRUE(engine().scene().findByPath("/HolderKamera")->activeSelf());
  EXPECT_FALSE(engine().scene().findByPath("/PocetniEkran")->activeSelf());
  EXPECT_EQ(podesavanja().trenutni_prelaz, Prelaz::iz_kamere_u_intent);
}

}  // namespace
}  // namespace hub_testing
