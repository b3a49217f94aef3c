#include "app/core/app_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/core/komunikacija.h"
#include "app/core/zvuci.h"
#include "app/protocol/protocol.h"
#include "app/scene/scene_entry.h"
#include "engine/scene/component.h"
#include "tests/app/app_fixture.h"

using namespace engine;

namespace {

class AppContextTest : public app_testing::AppFixture {};

TEST_F(AppContextTest, TwoEnginesInOneProcessKeepTheirOwnState) {
  startEngine();
  buildScene(*engine);
  frames(1);
  std::unique_ptr<Engine> first = std::move(engine);
  restartEngine(720, 1280);
  buildScene(*engine);
  frames(1);

  AppContext& a = appContext(*first);
  AppContext& b = app();
  ASSERT_NE(&a, &b);
  a.podesavanja.trenutni_prelaz = Podesavanja::Prelazi_Iz_Ekrana_U_Ekran::iz_share_a_u_pocetni;
  a.podesavanja.sound_on = false;
  ++a.broj_rate_a;
  EXPECT_EQ(b.podesavanja.trenutni_prelaz, Podesavanja::Prelazi_Iz_Ekrana_U_Ekran::iz_pocetnog_u_kameru);
  EXPECT_TRUE(b.podesavanja.sound_on);
  EXPECT_EQ(b.broj_rate_a, 0);
  ASSERT_TRUE(a.Sistem && b.Sistem && a.mZvuci && b.mZvuci);
  EXPECT_NE(a.Sistem, b.Sistem);
  EXPECT_EQ(&a.Sistem->engine(), first.get());
  EXPECT_EQ(&b.mZvuci->engine(), engine.get());

  // A hub that goes away leaves the other engine's hub in place.
  first.reset();
  EXPECT_EQ(b.Sistem, scene().find(protocol::object::kHub)->getComponent<Komunikacija>());
}

// Every name the app sends by text must reach a method somewhere in the
// scene, or be one whose screen has not landed yet; and a name whose receiver
// has landed must leave the list of those still to come.
TEST_F(AppContextTest, EverySentNameHasAReceiverOrLandsLater) {
  startEngine();
  buildScene(*engine);
  std::set<std::string> handled;
  scene().forEachObject([&](SceneObject& object) {
    for (const auto& component : object.components())
      if (const MessageTable* table = component->messages())
        for (const std::string& name : table->names()) handled.insert(name);
  });
  const std::set<std::string> later(std::begin(protocol::message::kLandsLater),
                                    std::end(protocol::message::kLandsLater));

  auto check = [&](const char* name) {
    bool received = handled.count(name) > 0;
    bool expected = later.count(name) > 0;
    EXPECT_TRUE(received || expected) << name << " has no receiver in the scene";
    EXPECT_FALSE(received && expected) << name << " has a receiver now; take it off the lands-later list";
  };
  for (const char* name : protocol::message::kAll) check(name);
  for (const char* name : protocol::callback::kAll) check(name);
  check(protocol::callback::PromeniJezikECL);
}

}  // namespace
