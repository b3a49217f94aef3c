/*
 * Tests calls to the native side and the messages that come back. RecordingNativeSide stores each
 * call, then throws or posts scripted answers to the NativeMessageQueue it was given, and the test
 * drains that queue to see them. Answers are posted during call() itself, and drain() leaves the
 * queue empty.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/devices/recording_native_side.h"

namespace engine {
namespace {

TEST(NativeArgs, PrintsEveryShape) {
  // Each row gives the arguments, their printed form and their plain texts. Printing adds quotes
  // around strings and a backslash before each quote or backslash inside them; the plain texts
  // stay raw.
  const std::tuple<NativeArgs, std::string, std::vector<std::string>> cases[] = {
      {NoNativeArgs{}, "()", {}},
      {std::string("camera"), "(\"camera\")", {"camera"}},
      {-7, "(-7)", {"-7"}},
      {StringAndInt{"reminder", 3}, "(\"reminder\", 3)", {"reminder", "3"}},
      {TwoStrings{"share", "/photos/a \"b\".png"},
       "(\"share\", \"/photos/a \\\"b\\\".png\")",
       {"share", "/photos/a \"b\".png"}},
      {TwoStrings{"back\\slash", ""}, "(\"back\\\\slash\", \"\")", {"back\\slash", ""}},
  };
  for (const auto& [args, printed, texts] : cases) {
    EXPECT_EQ(describeNativeArgs(args), printed);
    EXPECT_EQ(nativeArgTexts(args), texts) << printed;
  }
}

TEST(RecordingNativeSide, RecordsCallsInOrderAndThrowsWhereTold) {
  NativeMessageQueue queue;
  RecordingNativeSide native(queue);
  native.failCalls("OpenStore", "no browser");

  native.call("RequestCamera", NoNativeArgs{});
  try {
    native.call("OpenStore", std::string("vistora"));
    FAIL() << "the failing call returned";
  } catch (const NativeCallError& error) {
    EXPECT_STREQ(error.what(), "OpenStore failed: no browser");
  }
  native.call("Share", TwoStrings{"a.png", "image/png"});

  // OpenStore is in the list although it threw, so a failing call has to be recorded too.
  std::vector<NativeCall> expected = {{"RequestCamera", NoNativeArgs{}},
                                      {"OpenStore", std::string("vistora")},
                                      {"Share", TwoStrings{"a.png", "image/png"}}};
  EXPECT_EQ(native.calls(), expected);
  EXPECT_TRUE(queue.drain().empty());
}

TEST(RecordingNativeSide, PostsScriptedAnswersOnEachCall) {
  NativeMessageQueue queue;
  RecordingNativeSide native(queue);
  native.answerCalls("RequestCamera", {{"Hub", "CameraAllowed", "yes"}, {"Hub", "Log", "asked"}});
  native.answerCalls("PickPicture", {{"Hub", "Picked", "/a.png"}});

  native.call("RequestCamera", NoNativeArgs{});
  // Has no script, so it adds nothing between the two answers.
  native.call("Unscripted", 1);
  native.call("PickPicture", NoNativeArgs{});
  std::vector<NativeMessage> expected = {
      {"Hub", "CameraAllowed", "yes"}, {"Hub", "Log", "asked"}, {"Hub", "Picked", "/a.png"}};
  EXPECT_EQ(queue.drain(), expected);

  // A second answerCalls() replaces the first, and an empty list clears it, so the two calls below
  // post one message in all.
  native.answerCalls("RequestCamera", {{"Hub", "CameraAllowed", "no"}});
  native.call("RequestCamera", NoNativeArgs{});
  native.answerCalls("RequestCamera", {});
  native.call("RequestCamera", NoNativeArgs{});
  EXPECT_EQ(queue.drain(), (std::vector<NativeMessage>{{"Hub", "CameraAllowed", "no"}}));
}

TEST(NativeMessageQueue, DrainsWhatWasPostedInOrderFromAnyThread) {
  constexpr int kThreads = 4, kEach = 500;
  NativeMessageQueue queue;
  std::vector<NativeMessage> drained;
  {
    // Destroying the vector joins the posters at the end of this block; the drain after it then
    // finds all that the 50 rounds missed.
    std::vector<std::jthread> posters;
    for (int t = 0; t < kThreads; ++t)
      posters.emplace_back([&queue, t] {
        for (int i = 0; i < kEach; ++i) queue.post({"Hub", std::to_string(t), std::to_string(i)});
      });
    // Drains while the posters run, as the main loop would.
    for (int round = 0; round < 50; ++round) {
      auto batch = queue.drain();
      drained.insert(drained.end(), batch.begin(), batch.end());
    }
  }
  auto rest = queue.drain();
  drained.insert(drained.end(), rest.begin(), rest.end());

  ASSERT_EQ(drained.size(), static_cast<std::size_t>(kThreads * kEach));
  // Order holds per thread only: next[t] is the number due from thread t, and messages of other
  // threads may lie between.
  std::vector<int> next(kThreads, 0);
  for (const auto& message : drained) {
    int poster = std::stoi(message.method);
    EXPECT_EQ(std::stoi(message.argument), next[static_cast<std::size_t>(poster)]++) << "poster " << poster;
  }
  EXPECT_TRUE(queue.drain().empty());
}

}  // namespace
}  // namespace engine
