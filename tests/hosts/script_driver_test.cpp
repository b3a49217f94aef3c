/*
 * Runs scripts against the tiny scene in a headless session and checks what they do to the engine,
 * the input, the native calls and the dump. The fixture's run() parses a text and hands the
 * commands to the session's driver. Several run() calls in one test share the same session, so
 * frames, taps and policies carry over, while line numbers in errors start again at 1. The failure
 * cases build a session each, since a failed script may leave state behind.
 */
#include "hosts/headless/script_driver.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"
#include "hosts/headless/headless_session.h"
#include "hosts/headless/script_parser.h"
#include "temporary_folder.h"
#include "tiny_scene.h"

namespace hosts {
namespace {

using ::testing::HasSubstr;
using testing::TapCounter;

class ScriptDriverTest : public ::testing::Test {
 protected:
  ScriptDriverTest() {
    options_.screenWidth = 1080;
    options_.screenHeight = 1920;
    options_.camera = "none";
    std::string error;
    // The session is given the same policy table that run() passes to the parser, and out_
    // receives what "dump -" writes.
    session_ = HeadlessSession::create({options_, folder_.path(), true, policies_, out_}, error);
    EXPECT_TRUE(session_) << error;
    session_->engine().log().setEchoToStderr(false);
    testing::buildTinyScene(session_->engine());
  }

  // The script's error, or "" when it ran to the end.
  std::string run(const std::string& text) {
    ParsedScript script = parseScript(text, policies_);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(script.errors.empty()) << script.errors.front();
    return session_->driver().run(script.commands).value_or("");
  }

  engine::Engine& engine() { return session_->engine(); }
  // The path must name an existing object with a TapCounter: both results are dereferenced without
  // a check.
  TapCounter& component(const char* path) { return *engine().scene().findByPath(path)->getComponent<TapCounter>(); }
  TapCounter& button() { return component("/Canvas/Buttons/capture_button"); }
  TapCounter& hub() { return component("/Komunikacija"); }

  testing::TemporaryFolder folder_;
  ProgramOptions options_;
  NativePolicyTable policies_;
  std::ostringstream out_;
  // Declared last so that the session goes first, while the options, policies, stream and folder
  // it was created with still exist.
  std::unique_ptr<HeadlessSession> session_;
};

TEST_F(ScriptDriverTest, TapObjectHitsTheColliderThroughTheCamera) {
  // (1, 2) through a half-height-5 camera on 1080x1920: 192 pixels a unit.
  ASSERT_EQ(run("tap-object capture_button\ntap 732 1344\ntap 100 100\ntap-object Buttons/capture_button\n"
                "tap-object nothing if-active\ntap-object hidden if-active\ntap-object Komunikacija if-active"),
            "");
  // 1920 pixels over 10 units give 192 a unit, so (1, 2) lies at x = 540 + 192 = 732 and y = 960 +
  // 384 = 1344. That tap and the two by name hit; the one at 100 100 misses.
  EXPECT_EQ(button().taps, 3);
  // Four taps of two frames each. The three if-active lines find nothing to tap and use no frame.
  EXPECT_EQ(engine().frameCount(), 8u);
}

TEST_F(ScriptDriverTest, DragAndTouchReachTheInput) {
  ASSERT_EQ(run("drag 0 0 100 200 4"), "");
  EXPECT_EQ(engine().frameCount(), 6u) << "press, four moves, release";
  EXPECT_EQ(hub().lastHeld, (engine::Vec2{100, 200}));
  // Both touches are down during the single frame in the middle, which is where the hub can count
  // two. They are lifted before the last two frames, so none remains at the end.
  ASSERT_EQ(run("touch 0 down 10 20\ntouch 1 down 30 40\nframes 1\ntouch 1 up 30 40\ntouch 0 up 10 20\nframes 2"), "");
  EXPECT_EQ(hub().mostTouches, 2);
  EXPECT_EQ(hub().lastHeld, (engine::Vec2{10, 20})) << "touch 0 drives the pointer";
  EXPECT_EQ(engine().input().touchCount(), 0);
}

TEST_F(ScriptDriverTest, FailuresStopTheScriptWithTheirLine) {
  struct Case {
    std::string script;
    std::string error;
  };
  // Each error is matched by its beginning. The "twin" case therefore stops before the list of
  // candidates, which the next test examines. In the last case the script makes the call
  // Share("photo.png", 3) and then expects 4, so the message shows both.
  const Case cases[] = {
      {"frames 1\ntap-object nothing", R"(script:2: no active object whose path ends with "nothing")"},
      {"tap-object hidden", R"(script:1: no active object whose path ends with "hidden")"},
      {"tap-object twin", R"(script:1: "twin" is ambiguous: )"},
      {"tap-object Komunikacija", "script:1: /Komunikacija has no enabled BoxCollider to tap"},
      {"message nobody Ping", R"(script:1: no active object whose path ends with "nobody")"},
      {"message capture_button Jump", "script:1: no component of /Canvas/Buttons/capture_button has a method Jump"},
      {"message capture_button AddTaps many",
       R"(script:1: AddTaps of /Canvas/Buttons/capture_button does not take the argument "many")"},
      {"screenshot /nonexistent-folder/shot.png",
       "script:1: cannot write the screenshot to /nonexistent-folder/shot.png"},
      {"dump /nonexistent-folder/state.json", "script:1: cannot write the dump to /nonexistent-folder/state.json"},
      {"expect-native Share", "script:1: expected the native call Share(); no native calls were made"},
      {"message capture_button CallNative\nexpect-native Share photo.png 4",
       R"(script:2: expected the native call Share(photo.png, 4); the calls were Share("photo.png", 3))"},
  };
  for (const Case& c : cases) {
    std::string error;
    // A fresh table and session for each case keep policies and recorded calls from reaching the
    // next one.
    NativePolicyTable policies;
    std::ostringstream out;
    auto session = HeadlessSession::create({options_, folder_.path(), false, policies, out}, error);
    session->engine().log().setEchoToStderr(false);
    testing::buildTinyScene(session->engine());
    ParsedScript script = parseScript(c.script, policies);
    ASSERT_TRUE(script.errors.empty());
    // "(ran)" stands for a script that finished without an error; it matches none of the expected
    // beginnings, so such a case fails visibly.
    EXPECT_THAT(session->driver().run(script.commands).value_or("(ran)"), ::testing::StartsWith(c.error));
  }
}

TEST_F(ScriptDriverTest, AmbiguousNamesListEveryCandidate) {
  std::string error = run("tap-object twin");
  EXPECT_THAT(error, HasSubstr("/Canvas/twin"));
  EXPECT_THAT(error, HasSubstr("/Canvas/Buttons/twin"));
}

TEST_F(ScriptDriverTest, MessagesNativeMessagesAndPolicies) {
  // The quotes keep "Hello there" together as one argument. The two taps come from the AddTaps
  // message, not from the pointer.
  ASSERT_EQ(run("message capture_button SetLabel \"Hello there\"\n"
                "message capture_button AddTaps 2\n"
                "native Answer granted\n"
                "frames 1\n"),
            "");
  EXPECT_EQ(button().label, "Hello there");
  EXPECT_EQ(button().taps, 2);
  EXPECT_EQ(hub().lastAnswer, "granted");

  // With this policy a Share call is answered by sending Answer with "shared" to Komunikacija.
  ASSERT_EQ(run("native-policy Share answer Komunikacija Answer shared\n"
                "message capture_button CallNative\n"),
            "");
  EXPECT_EQ(hub().lastAnswer, "granted") << "answers wait for the next frame";
  // The frame delivers the waiting answer, and the first expectation uses up the first call. The
  // second call fails by policy but is still recorded, so the same expectation holds again.
  ASSERT_EQ(run("frames 1\n"
                "expect-native Share photo.png 3\n"
                "native-policy Share fail\n"
                "message capture_button CallNative\n"
                "expect-native Share photo.png 3\n"),
            "");
  EXPECT_EQ(hub().lastAnswer, "shared");
  EXPECT_THAT(button().lastError, HasSubstr("Share"));
  EXPECT_EQ(session_->native().calls().size(), 2u);
  // Both calls remain in calls(), but each has already met an expectation, so the error reports
  // that none were made.
  EXPECT_EQ(run("expect-native Share photo.png 3"),
            "script:1: expected the native call Share(photo.png, 3); no native calls were made")
      << "each call satisfies one expectation";
}

TEST_F(ScriptDriverTest, TimeKeysPauseAndClock) {
  ASSERT_EQ(run("wait 0.5"), "");
  // Half a second at the default 60 frames a second.
  EXPECT_EQ(engine().frameCount(), 30u);
  EXPECT_NEAR(engine().time(), 0.5, 1e-9);
  ASSERT_EQ(run("key back\npause\nframes 5\nresume\n"), "");
  EXPECT_TRUE(button().backSeen);
  // 30 frames from the wait and 2 from the rest; the five asked for between pause and resume add
  // nothing.
  EXPECT_EQ(engine().frameCount(), 32u) << "no frames run in the background";
  ASSERT_EQ(run("clock 2026-12-22T10:00:00Z\nadvance-clock 90"), "");
  // 10:00:00 plus 90 seconds is 10:01:30.
  EXPECT_EQ(engine().clock().utcNow(),
            *engine::DateTime::fromCalendar(2026, 12, 22, 10, 1, 30, 0, engine::DateTimeKind::Utc));
}

TEST_F(ScriptDriverTest, DumpHoldsTheAppState) {
  engine().preferences().setInt("brojSlikanja", 3);
  engine().preferences().setString("jezik", "sr");
  engine().addDumpSection("GlobalState", [](engine::FieldVisitor& v) { v.field("slot", 7); });
  engine().log().info("a line for the dump");
  // The two dumps follow each other with no frame in between, so the printed text and the file can
  // be compared whole at the end.
  ASSERT_EQ(run("tap-object capture_button\n"
                "message capture_button CallNative\n"
                "dump -\n"
                "dump " +
                folder_.path() + "/state.json\n"),
            "");

  nlohmann::json dump = nlohmann::json::parse(out_.str());
  // The tap takes two frames; the message and the dumps add none, which also gives the time of
  // 2/60.
  EXPECT_EQ(dump["frame"], 2);
  EXPECT_NEAR(dump["time"].get<double>(), 2.0 / 60, 1e-9);
  EXPECT_EQ(dump["screen"], nlohmann::json::parse("[1080, 1920]"));
  EXPECT_EQ(dump["sections"]["GlobalState"]["slot"], 7);

  const auto& counters = dump["components"]["TapCounter"];
  ASSERT_EQ(counters.size(), 2u);
  EXPECT_EQ(counters[0]["object"], "/Canvas/Buttons/capture_button");
  EXPECT_EQ(counters[0]["taps"], 1);
  EXPECT_EQ(counters[0]["mode"], "Normal");
  EXPECT_EQ(counters[0]["self"], "/Canvas/Buttons/capture_button");
  EXPECT_EQ(dump["components"]["BoxCollider"].size(), 2u);

  const auto& button = dump["objects"]["/Canvas/Buttons/capture_button"];
  EXPECT_EQ(button["position"], nlohmann::json::parse("[1, 2, 0]"));
  EXPECT_EQ(button["scale"], nlohmann::json::parse("[1, 1, 1]"));
  EXPECT_EQ(button["components"], nlohmann::json::parse(R"(["BoxCollider", "TapCounter"])"));
  EXPECT_EQ(dump["objects"]["/Canvas/title"]["text"], "Zdravo \"svete\"");
  // Objects without a text lack the member altogether. `button` is a const reference, where
  // operator[] requires the key to exist, so contains() has to ask.
  EXPECT_FALSE(button.contains("text"));
  EXPECT_EQ(dump["objects"]["/Canvas/hidden"]["activeSelf"], false);
  EXPECT_EQ(dump["objects"]["/Canvas/hidden"]["activeInScene"], false);
  EXPECT_TRUE(dump["objects"]["/Canvas/Buttons"]["activeInScene"]);

  const auto& camera = dump["cameras"]["/Main Camera"];
  EXPECT_EQ(camera["orthographicSize"], 5);
  EXPECT_EQ(camera["viewport"], nlohmann::json::parse("[0, 0, 1, 1]"));
  EXPECT_EQ(camera["active"], true);

  EXPECT_EQ(dump["preferences"]["brojSlikanja"], 3);
  EXPECT_EQ(dump["preferences"]["jezik"], "sr");
  // A call is written as an array of its name and arguments, and the number 3 stays a number.
  EXPECT_EQ(dump["nativeCalls"], nlohmann::json::parse(R"([["Share", "photo.png", 3]])"));
  EXPECT_EQ(dump["sounds"], nlohmann::json::array());
  EXPECT_TRUE(dump["textureBytes"].is_number_integer());
  // Searches the whole log, since other lines may stand before or after this one.
  EXPECT_NE(std::find(dump["log"].begin(), dump["log"].end(), "a line for the dump"), dump["log"].end());
  EXPECT_THAT(dump["clock"]["utc"].get<std::string>(), ::testing::EndsWith("Z"));

  std::ifstream file(folder_.path() + "/state.json");
  std::stringstream saved;
  saved << file.rdbuf();
  EXPECT_EQ(saved.str(), out_.str());
}

}  // namespace
}  // namespace hosts
