/*
 * Checks two clocks: a manual one that moves only when told, and the system one, in a zone set
 * through TZ and against the real time. Expected times are written as ISO 8601 text, where a
 * trailing Z or offset marks a fixed instant and a text without either is a local reading.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>

#include "engine/platform/iso8601.h"
#include "engine/platform/system_clock.h"

namespace engine {
namespace {

// For texts known to be valid: a text that does not parse makes value() throw, which fails the
// test.
DateTime iso(const char* text) { return parseIso8601(text).value(); }

TEST(ManualClock, StandsStillUntilSetOrAdvanced) {
  ManualClock clock(iso("2026-12-22T10:00:00Z"));
  EXPECT_EQ(clock.utcNow(), iso("2026-12-22T10:00:00Z"));
  EXPECT_EQ(clock.utcNow().kind(), DateTimeKind::Utc);
  clock.advanceSeconds(1.5);
  EXPECT_EQ(clock.utcNow(), iso("2026-12-22T10:00:01.500Z"));
  clock.advanceSeconds(-86400);
  EXPECT_EQ(clock.utcNow(), iso("2026-12-21T10:00:01.500Z"));

  // The offset is taken off to get UTC: 16:07:09 at +02:00 is 14:07:09Z.
  EXPECT_TRUE(clock.setIso8601("2026-03-05T16:07:09+02:00"));
  EXPECT_EQ(clock.utcNow(), iso("2026-03-05T14:07:09Z"));
  // A text that cannot be read is refused and leaves the time as it was.
  EXPECT_FALSE(clock.setIso8601("yesterday"));
  EXPECT_EQ(clock.utcNow(), iso("2026-03-05T14:07:09Z"));
}

TEST(ManualClock, LocalTimeFollowsTheFixedZone) {
  ManualClock clock(iso("2026-12-22T10:00:00Z"));
  EXPECT_EQ(clock.localNow(), iso("2026-12-22T10:00:00")) << "UTC until a zone is set";

  // The offset is in minutes, negative to the west: 10:00 UTC less 5 hours 30 is 04:30.
  ASSERT_TRUE(clock.setFixedUtcOffset(-330));
  EXPECT_EQ(clock.localNow(), iso("2026-12-22T04:30:00"));
  EXPECT_EQ(clock.localNow().kind(), DateTimeKind::Local);
  EXPECT_EQ(clock.utcOffsetMinutesAt(clock.utcNow()), -330);
  EXPECT_TRUE(clock.setIso8601("2026-12-22T23:00:00")) << "a reading without zone is local";
  // Read in the fixed zone, 23:00 plus 5 hours 30 falls on the next day in UTC.
  EXPECT_EQ(clock.utcNow(), iso("2026-12-23T04:30:00Z"));

  // An offset of 19 hours is refused, and the earlier one stays in force.
  EXPECT_FALSE(clock.setFixedUtcOffset(19 * 60));
  EXPECT_EQ(clock.fixedUtcOffset(), -330);
  ASSERT_TRUE(clock.setFixedUtcOffset(std::nullopt));
  EXPECT_EQ(clock.localNow(), iso("2026-12-23T04:30:00"));
}

// Central European rules, written out so the test needs no zone database.
class SystemClockInZone : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = getenv("TZ");
    // Copied into a string at once, because setenv may overwrite what getenv points to.
    if (previous) previous_ = previous;
    // In this notation the sign is reversed: CET-1 is one hour ahead of UTC. Summer time runs from
    // the last Sunday of March, at 02:00 by default, to the last Sunday of October at 03:00.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  }
  void TearDown() override {
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    // Makes the C library read the restored TZ, so later tests do not run in this zone.
    tzset();
  }
  std::optional<std::string> previous_;
};

TEST_F(SystemClockInZone, OffsetsFollowDaylightSavingTime) {
  SystemClock clock;
  EXPECT_EQ(clock.utcOffsetMinutesAt(iso("2026-01-15T12:00:00Z")), 60);
  EXPECT_EQ(clock.utcOffsetMinutesAt(iso("2026-07-15T12:00:00Z")), 120);
  // Summer time starts on 29 March 2026 at 01:00 UTC.
  EXPECT_EQ(clock.utcOffsetMinutesAt(iso("2026-03-29T00:59:59.999Z")), 60);
  EXPECT_EQ(clock.utcOffsetMinutesAt(iso("2026-03-29T01:00:00Z")), 120);

  EXPECT_EQ(clock.toLocal(iso("2026-07-15T12:00:00Z")), iso("2026-07-15T14:00:00"));
  EXPECT_EQ(clock.toUtc(iso("2026-07-15T14:00:00")), iso("2026-07-15T12:00:00Z"));
  EXPECT_EQ(clock.toUtc(iso("2026-01-15T13:00:00")), iso("2026-01-15T12:00:00Z"));
  // Clocks jump from 02:00 to 03:00 that day, so 03:30 is already summer time, two hours ahead.
  EXPECT_EQ(clock.toUtc(iso("2026-03-29T03:30:00")), iso("2026-03-29T01:30:00Z")) << "just after the change";

  // A fixed offset takes precedence over the zone, summer time included.
  ASSERT_TRUE(clock.setFixedUtcOffset(-300));
  EXPECT_EQ(clock.utcOffsetMinutesAt(iso("2026-07-15T12:00:00Z")), -300);
}

TEST(SystemClock, TellsTheCurrentUtcTime) {
  const SystemClock clock;
  const DateTime now = clock.utcNow();
  const auto reference =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  EXPECT_EQ(now.kind(), DateTimeKind::Utc);
  // A minute of tolerance, as the two readings are not taken at the same moment.
  EXPECT_LT(std::abs(now.unixMilliseconds() - reference.count()), 60'000);
}

}  // namespace
}  // namespace engine
