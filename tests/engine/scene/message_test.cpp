/*
 * Checks messages sent to a scene object by method name: which components get them, how the
 * argument is matched, and what is logged when none takes them. Receiver lists its methods in a
 * MessageTable and records each call in its got list, while Bystander offers no table and so
 * cannot answer. The tests call sendMessage() and then compare got with the expected calls, or the
 * fixture's log with the expected warnings.
 */
#include <gtest/gtest.h>

#include "tests/engine/scene/scene_fixture.h"

using namespace engine;
using engine::testing::SceneFixture;

namespace {

class Receiver : public Component {
 public:
  ENGINE_COMPONENT(Receiver)
  std::vector<std::string> got;

  void Shuffle() { got.push_back("Shuffle"); }
  void Select(int n) { got.push_back("Select " + std::to_string(n)); }
  void Path(const std::string& p) { got.push_back("Path " + p); }

  const MessageTable* messages() const override {
    // Built on the first call and shared by all Receivers, so the returned pointer stays valid.
    // The strings are the names that sendMessage() is given.
    static const MessageTable table = MessageTable::of<Receiver>()
                                          .on("Shuffle", &Receiver::Shuffle)
                                          .on("Select", &Receiver::Select)
                                          .on("Path", &Receiver::Path)
                                          .build();
    return &table;
  }
};

// Serves as a component that messages pass over, and as a sender whose type and object appear in
// the warnings.
class Bystander : public Component {
 public:
  ENGINE_COMPONENT(Bystander)
};

TEST_F(SceneFixture, MessagesReachEveryComponentThatHasTheMethod) {
  SceneObject& o = scene.createObject("Hub");
  auto& a = o.addComponent<Receiver>();
  o.addComponent<Bystander>();
  auto& b = o.addComponent<Receiver>();
  b.setEnabled(false);  // disabled components still receive messages

  o.sendMessage("Shuffle");
  o.sendMessage("Select", 7);
  o.sendMessage("Path", std::string("/tmp/a.png"));
  EXPECT_EQ(a.got, (std::vector<std::string>{"Shuffle", "Select 7", "Path /tmp/a.png"}));
  EXPECT_EQ(b.got, a.got);
  EXPECT_TRUE(log.recent().empty());
}

TEST_F(SceneFixture, AMissingReceiverIsReportedOncePerSenderReceiverAndMessage) {
  SceneObject& hub = scene.createObject("Hub");
  hub.addComponent<Bystander>();
  SceneObject& screen = scene.createObject("Screen");
  const Bystander& sender = screen.addComponent<Bystander>();
  // Three equal sends give one line. A send without a sender, or with another message name, counts
  // as a new case and gets its own line.
  for (int i = 0; i < 3; ++i) hub.sendMessage("Missing", 1, &sender);
  hub.sendMessage("Missing");
  hub.sendMessage("Other", {}, &sender);
  // Announces a message that may have no receiver yet, so sending it adds no warning. The whole
  // log is compared below, so an extra line would fail the test.
  scene.expectLater("Later");
  hub.sendMessage("Later", {}, &sender);
  EXPECT_EQ(log.recent(), (std::vector<std::string>{
                              "warning: message Missing from Bystander on /Screen to /Hub: no receiver",
                              "warning: message Missing from outside to /Hub: no receiver",
                              "warning: message Other from Bystander on /Screen to /Hub: no receiver",
                          }));
}

TEST_F(SceneFixture, MessageWithTheWrongArgumentIsRefusedWithALogLine) {
  SceneObject& o = scene.createObject("Hub");
  auto& r = o.addComponent<Receiver>();
  // A string is not converted to the int that Select takes; the call is dropped and got stays
  // without it.
  o.sendMessage("Select", std::string("seven"));
  o.sendMessage("Shuffle", 3);  // a method without argument ignores one
  EXPECT_EQ(r.got, (std::vector<std::string>{"Shuffle"}));
  EXPECT_TRUE(log.contains("message Select(\"seven\") to /Hub: Receiver takes another argument"));
}

TEST_F(SceneFixture, InactiveObjectsReceiveNoMessages) {
  SceneObject& parent = scene.createObject("Screen");
  SceneObject& o = scene.createObject("Controller", &parent);
  auto& r = o.addComponent<Receiver>();
  // The object's own switch stays on; being inactive through its parent is enough to cut it off.
  parent.setActive(false);
  o.sendMessage("Shuffle");
  EXPECT_TRUE(r.got.empty());
}

}  // namespace
