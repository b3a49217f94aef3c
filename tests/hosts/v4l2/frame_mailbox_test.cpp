/*
 * Pins down the one-slot handover between a capture thread and its reader: posting overwrites an
 * unread frame and returns it, taking empties the slot, and the first failure sticks.
 */
#include "hosts/desktop/v4l2/frame_mailbox.h"

#include <gtest/gtest.h>

#include <thread>

namespace hosts {
namespace {

TEST(FrameMailbox, KeepsOnlyTheNewestFrameAndHandsBackTheOneItReplaces) {
  FrameMailbox mailbox;
  EXPECT_FALSE(mailbox.take());
  EXPECT_TRUE(mailbox.post(engine::Image(1, 1)).empty());
  engine::Image replaced = mailbox.post(engine::Image(2, 2));
  EXPECT_EQ(replaced.width, 1) << "the unread frame comes back for reuse";

  auto frame = mailbox.take();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->width, 2);
  EXPECT_FALSE(mailbox.take()) << "a frame is taken once";
}

TEST(FrameMailbox, KeepsTheFirstFailure) {
  FrameMailbox mailbox;
  EXPECT_FALSE(mailbox.failure());
  mailbox.fail("No such device");
  mailbox.fail("later trouble");
  EXPECT_EQ(mailbox.failure(), "No such device");
}

TEST(FrameMailbox, FramesFromAnotherThreadArriveNewerEachTime) {
  FrameMailbox mailbox;
  constexpr int kFrames = 2000;
  std::thread capture([&] {
    // The width doubles as a sequence number. The reader may miss frames, but the last one stays
    // in the slot until taken, so the loop below ends at 2000.
    for (int width = 1; width <= kFrames; ++width) mailbox.post(engine::Image(width, 1));
  });
  int newest = 0;
  while (newest < kFrames) {
    if (auto frame = mailbox.take()) {
      ASSERT_GT(frame->width, newest);
      newest = frame->width;
    }
  }
  capture.join();
}

}  // namespace
}  // namespace hosts
