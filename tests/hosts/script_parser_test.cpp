/*
 * Checks the headless script reader at two levels: tokenizeScriptLine splits one line into tokens
 * and remembers which were quoted, and parseScript turns a whole text into typed commands plus a
 * list of error strings. Parsing carries on past a bad line, so one script can yield both commands
 * and errors. Each parse is also given a NativePolicyTable, which decides the policy kinds that
 * native-policy accepts. The last test adds a kind of its own to that table, then sets and runs
 * the policy directly.
 */
#include "hosts/headless/script_parser.h"

#include <gtest/gtest.h>

#include "hosts/headless/script_tokenizer.h"

namespace hosts {
namespace {

// The second member of an expected token says that it was quoted. A # opens a comment only at the
// start of a token, so out#1.json stays whole, and inside quotes it is plain text. An empty pair
// of quotes still yields a token, while a blank or comment-only line yields none and is no error.
TEST(ScriptTokenizer, SplitsQuotesAndComments) {
  struct Case {
    std::string line;
    std::vector<ScriptToken> tokens;
  };
  const Case cases[] = {
      {"", {}},
      {"   # only a comment", {}},
      {"tap 10 20", {{"tap"}, {"10"}, {"20"}}},
      {"\ttap\t 10   20 \r", {{"tap"}, {"10"}, {"20"}}},
      {"message \"Holder Kamera\" Set \"3\"", {{"message"}, {"Holder Kamera", true}, {"Set"}, {"3", true}}},
      {R"(native Say "a \"b\" \\ c")", {{"native"}, {"Say"}, {R"(a "b" \ c)", true}}},
      {"native Say \"\" # empty argument", {{"native"}, {"Say"}, {"", true}}},
      {"dump out#1.json # a comment", {{"dump"}, {"out#1.json"}}},
      {"screenshot \"#not a comment\"", {{"screenshot"}, {"#not a comment", true}}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto tokens = tokenizeScriptLine(c.line, error);
    // Fatal, because the next line dereferences tokens.
    ASSERT_TRUE(tokens) << c.line << ": " << error;
    EXPECT_EQ(*tokens, c.tokens) << c.line;
  }
}

// The index given to at() below is the position of a command in this text, counted from 0.
// Inserting a command shifts the later indexes and the total of 27.
TEST(ScriptParser, ReadsEveryCommand) {
  NativePolicyTable policies;
  ParsedScript script = parseScript(
      "# a tour of the commands\n"
      "frames 3\n"
      "wait 0.5\n"
      "press 1 2\nmove 3.5 4\nrelease 5 6\n"
      "tap 540 960\n"
      "tap-object screenshot_dugme\n"
      "drag 0 0 100 200 4\n"
      "touch 1 down 10 20\ntouch 1 move 11 21\ntouch 1 up 12 22\n"
      "key back\nhold-key space 5\n"
      "native OnPermission granted\nnative Ping\n"
      "message HolderKamera SetSlot 3\nmessage HolderKamera SetName \"3\"\nmessage HolderKamera Refresh\n"
      "native-policy TraziPermisiju fail\n"
      "native-policy OdaberiSliku answer Komunikacija PicturePicked /tmp/a.png\n"
      "pause\nresume\n"
      "clock 2026-12-22T10:00:00Z\nadvance-clock 3600\n"
      "screenshot \"out dir/shot.png\"\ndump -\n"
      "expect-native Share /tmp/a.png 3\n",
      policies);
  // Calling front() here is fine because gtest evaluates the message only when the assertion
  // fails, that is when there is an error to show.
  ASSERT_TRUE(script.errors.empty()) << script.errors.front();
  ASSERT_EQ(script.commands.size(), 27u);
  EXPECT_EQ(script.commands.front().line, 2);

  using namespace command;
  // std::get throws if the command at that index has another type, so each lookup below checks the
  // type as well as the value.
  auto at = [&](std::size_t i) -> const ScriptAction& { return script.commands[i].action; };
  EXPECT_EQ(std::get<RunFrames>(at(0)).count, 3);
  EXPECT_DOUBLE_EQ(std::get<Wait>(at(1)).seconds, 0.5);
  EXPECT_EQ(std::get<Pointer>(at(3)).action, Pointer::Action::Move);
  EXPECT_EQ(std::get<Pointer>(at(3)).position, (engine::Vec2{3.5f, 4}));
  EXPECT_EQ(std::get<Tap>(at(5)).position, (engine::Vec2{540, 960}));
  EXPECT_EQ(std::get<TapObject>(at(6)).name, "screenshot_dugme");
  const auto& drag = std::get<Drag>(at(7));
  EXPECT_EQ(drag.to, (engine::Vec2{100, 200}));
  EXPECT_EQ(drag.frames, 4);
  EXPECT_EQ(std::get<Touch>(at(8)).phase, engine::TouchPhase::Began);
  EXPECT_EQ(std::get<Touch>(at(10)).phase, engine::TouchPhase::Ended);
  EXPECT_EQ(std::get<Touch>(at(10)).id, 1);
  // key and hold-key share one type: key fills in 1 frame, hold-key its own count.
  EXPECT_EQ(std::get<Key>(at(11)).frames, 1);
  EXPECT_EQ(std::get<Key>(at(12)).name, "space");
  EXPECT_EQ(std::get<Key>(at(12)).frames, 5);
  EXPECT_EQ(std::get<Native>(at(13)).argument, "granted");
  EXPECT_EQ(std::get<Native>(at(14)).argument, "");
  // The quotes decide the type of a message argument: a bare 3 becomes an integer, "3" a string,
  // and a missing one an empty MessageArg.
  EXPECT_EQ(std::get<Message>(at(15)).argument, engine::MessageArg(3));
  EXPECT_EQ(std::get<Message>(at(16)).argument, engine::MessageArg(std::string("3")));
  EXPECT_EQ(std::get<Message>(at(17)).argument, engine::MessageArg());
  // The four are answer, Komunikacija, PicturePicked and /tmp/a.png; the function name is not
  // among them.
  EXPECT_EQ(std::get<SetNativePolicy>(at(19)).kindAndWords.size(), 4u);
  EXPECT_TRUE(std::get<Pause>(at(20)).paused);
  EXPECT_FALSE(std::get<Pause>(at(21)).paused);
  EXPECT_EQ(std::get<SetClock>(at(22)).time.hour(), 10);
  EXPECT_DOUBLE_EQ(std::get<AdvanceClock>(at(23)).seconds, 3600);
  EXPECT_EQ(std::get<Screenshot>(at(24)).path, "out dir/shot.png");
  EXPECT_EQ(std::get<Dump>(at(25)).path, "-");
  EXPECT_EQ(std::get<ExpectNative>(at(26)).arguments, (std::vector<std::string>{"/tmp/a.png", "3"}));
}

// Whole messages are compared, so a change to a usage text, a range or the wording must be
// repeated here. Limits belong to the command: frames accepts 0, while the FRAMES of drag and
// hold-key starts at 1. 2147483647 fits an int and 99999999999 does not, yet both must give the
// same range message.
TEST(ScriptParser, EachMistakeNamesItsLineAndReason) {
  struct Case {
    std::string line;
    std::string error;
  };
  const Case cases[] = {
      {"jump 3", R"(script:1: unknown command "jump")"},
      {"frames", R"(script:1: wrong number of arguments for frames: usage is "frames N")"},
      {"tap 1 2 3", R"(script:1: wrong number of arguments for tap: usage is "tap X Y")"},
      {"pause now", R"(script:1: wrong number of arguments for pause: usage is "pause")"},
      {"expect-native F a b c",
       R"(script:1: wrong number of arguments for expect-native: usage is "expect-native FUNCTION [ARG...]")"},
      {"frames three", R"(script:1: N must be a whole number from 0 to 216000, got "three")"},
      {"frames -1", R"(script:1: N must be a whole number from 0 to 216000, got "-1")"},
      {"frames 99999999999", R"(script:1: N must be a whole number from 0 to 216000, got "99999999999")"},
      {"frames 2147483647", R"(script:1: N must be a whole number from 0 to 216000, got "2147483647")"},
      {"wait -2", R"(script:1: SECONDS must be a number from 0 to 3600, got "-2")"},
      {"wait nan", R"(script:1: SECONDS must be a number from 0 to 3600, got "nan")"},
      {"wait 1e17", R"(script:1: SECONDS must be a number from 0 to 3600, got "1e17")"},
      {"wait 1e300", R"(script:1: SECONDS must be a number from 0 to 3600, got "1e300")"},
      {"tap 10 1e999", R"(script:1: Y must be a number, got "1e999")"},
      {"drag 0 0 1 1 0", R"(script:1: FRAMES must be a whole number from 1 to 216000, got "0")"},
      {"touch 0 sideways 1 1", R"(script:1: the touch phase must be down, move or up, got "sideways")"},
      {"key enter", R"(script:1: unknown key "enter"; keys are back, space and a to z)"},
      {"hold-key a 0", R"(script:1: FRAMES must be a whole number from 1 to 216000, got "0")"},
      {"touch -1 down 1 1", R"(script:1: ID must be a whole number from 0 to 2147483647, got "-1")"},
      {"clock tomorrow", R"(script:1: not an ISO 8601 date: "tomorrow")"},
      {"native-policy F shrug", R"(script:1: unknown policy 'shrug'; known: answer OBJECT METHOD ARG, fail)"},
      {"native-policy F answer Hub Method",
       R"(script:1: policy 'answer' takes 3 words (answer OBJECT METHOD ARG), got 2)"},
      {"native-policy F fail loudly", R"(script:1: policy 'fail' takes 0 words (fail), got 1)"},
      {"tap-object a maybe", R"(script:1: only if-active may follow the name of tap-object, got "maybe")"},
      {"dump \"out.json", R"(script:1: unterminated quote)"},
      {R"(dump "a\n")", R"(script:1: only \" and \\ may follow a backslash inside quotes)"},
      {R"(dump "a"b)", R"(script:1: a closing quote must end its token)"},
      {R"(dump a"b")", R"(script:1: a quote inside a token; quote the whole token)"},
  };
  // No kind is added, so the ones listed in the "shrug" message are those a fresh table knows.
  NativePolicyTable policies;
  for (const Case& c : cases) {
    ParsedScript script = parseScript(c.line, policies);
    // One mistake must give one error, and front() below needs it to exist.
    ASSERT_EQ(script.errors.size(), 1u) << c.line;
    EXPECT_EQ(script.errors.front(), c.error);
    EXPECT_TRUE(script.commands.empty());
  }
}

TEST(ScriptParser, ReportsEveryBadLineWithItsNumber) {
  NativePolicyTable policies;
  ParsedScript script = parseScript("frames 1\n\njump\n# fine\nframes x\r\nframes 2", policies);
  EXPECT_EQ(script.errors,
            (std::vector<std::string>{R"(script:3: unknown command "jump")",
                                      R"(script:5: N must be a whole number from 0 to 216000, got "x")"}));
  EXPECT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands.back().line, 6);
}

TEST(ScriptParser, AppPoliciesJoinTheGenericOnes) {
  NativePolicyTable policies;
  // The empty list declares that grant takes no words after its name, which is why "grant extra"
  // is refused below. The outer lambda receives the words and returns the policy, which answers by
  // posting to the queue it is handed.
  policies.addKind("grant", {}, [](const std::vector<std::string>&) -> NativePolicy {
    return [](const engine::NativeCall&, engine::NativeMessageQueue& answers) {
      answers.post({"Komunikacija", "Permission", "granted"});
    };
  });
  EXPECT_TRUE(parseScript("native-policy TraziPermisiju grant", policies).errors.empty());
  EXPECT_TRUE(policies.set("TraziPermisiju", std::vector<std::string>{"grant"}));
  // A refused set leaves the earlier policy in place: the call below still gets its "granted"
  // answer.
  EXPECT_FALSE(policies.set("TraziPermisiju", std::vector<std::string>{"grant", "extra"}));
  engine::NativeMessageQueue answers;
  (*policies.policyFor("TraziPermisiju"))({"TraziPermisiju", engine::NoNativeArgs{}}, answers);
  EXPECT_EQ(answers.drain(), (std::vector<engine::NativeMessage>{{"Komunikacija", "Permission", "granted"}}));
  // A function with no policy set gives null, so callers must check before they dereference.
  EXPECT_EQ(policies.policyFor("Other"), nullptr);
}

}  // namespace
}  // namespace hosts
