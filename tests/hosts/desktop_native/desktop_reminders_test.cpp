/*
 * Checks the two ways hosts::DesktopReminders can deliver a reminder, by comparing the exact
 * argument lists it hands to a recording runner. When the scripted systemd probe succeeds, each
 * reminder becomes a systemd-run timer; when it fails, the object keeps the reminders itself and
 * fireDue() shows the due ones through notify-send. Time comes from now_, which the tests move by
 * hand, except in the last test, which takes the default clock and timer thread. resetNumbering()
 * restarts the count, so later schedule() calls replace whatever still holds those numbers.
 */
#include "hosts/desktop/native/desktop_reminders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "desktop_native_fixture.h"

namespace desktop_native_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Argv = std::vector<std::string>;
using Clock = hosts::DesktopReminders::Clock;

class RemindersTest : public ::testing::Test {
 protected:
  // `systemd`: whether the user's systemd answers.
  void make(bool systemd) {
    runner_->programs = {"notify-send", "systemd-run"};
    // Only the three-word show-environment probe can fail here. Other commands exit with 0, so the
    // probe alone decides which way is taken.
    runner_->reply = [systemd](const Argv& argv) {
      bool probe = argv.size() == 3 && argv[2] == "show-environment";
      return RecordingRunner::Reply{probe && !systemd ? 1 : 0, ""};
    };
    reminders_ = std::make_unique<hosts::DesktopReminders>(
        runner_, std::make_unique<hosts::InlineTaskQueue>(), log_, [this] { return now_; }, false);
  }
  void scheduleThree() {
    // The last delay is 0, so the scheduling order differs from the due order, and one text begins
    // with dashes to show that it travels as text, not as an option.
    reminders_->resetNumbering();
    reminders_->schedule("Dan kasnije", 86400);
    reminders_->schedule("--help me", 212400);
    reminders_->schedule("Subota", 0);
  }

  std::shared_ptr<RecordingRunner> runner_ = std::make_shared<RecordingRunner>();
  engine::Log log_{32, false};
  Clock::time_point now_ = Clock::time_point(std::chrono::hours(1000));
  // Declared last so that it is destroyed first: its destructor still writes to log_.
  std::unique_ptr<hosts::DesktopReminders> reminders_;
};

// The first "--" ends the options of systemd-run and the second those of notify-send, so "--help
// me" arrives as the message body.
Argv timer(int number, const std::string& delay, const std::string& text) {
  std::string unit = "vistora-reminder-" + std::to_string(number);
  return {"systemd-run",
          "--user",
          "--quiet",
          "--collect",
          "--unit=" + unit,
          "--on-active=" + delay,
          "--timer-property=AccuracySec=1s",
          "--timer-property=RemainAfterElapsed=no",
          "--",
          "notify-send",
          "--app-name=Vistora",
          "--",
          "Vistora",
          text};
}

TEST_F(RemindersTest, TheUsersSystemdKeepsThemAsTimersThatOutliveTheApp) {
  make(true);
  scheduleThree();
  reminders_->cancelAll();
  auto stopUnit = [&](int n) {
    return Argv{"systemctl", "--user", "stop", "vistora-reminder-" + std::to_string(n) + ".timer"};
  };
  // The probe runs once for three reminders. Each number's old timer is stopped before its name is
  // used again, and a delay of 0 becomes "1s".
  EXPECT_THAT(runner_->commands,
              ElementsAre(Argv{"systemctl", "--user", "show-environment"}, stopUnit(1),
                          timer(1, "86400s", "Dan kasnije"), stopUnit(2), timer(2, "212400s", "--help me"), stopUnit(3),
                          timer(3, "1s", "Subota"), Argv{"systemctl", "--user", "stop", "vistora-reminder-*.timer"}));
  EXPECT_THAT(reminders_->pending(), IsEmpty());

  // Numbering starts again: the same units are replaced.
  runner_->commands.clear();
  reminders_->resetNumbering();
  reminders_->schedule("Opet", 60);
  EXPECT_THAT(runner_->commands, ElementsAre(stopUnit(1), timer(1, "60s", "Opet")));
}

TEST_F(RemindersTest, WithoutSystemdThisProcessShowsThemWhenDue) {
  make(false);
  scheduleThree();
  ASSERT_EQ(reminders_->pending().size(), 3u);
  EXPECT_EQ(reminders_->pending()[0].text, "Subota") << "soonest first";
  EXPECT_EQ(reminders_->pending()[1].due, now_ + std::chrono::seconds(86400));

  // Exactly 86400 seconds later "Dan kasnije" counts as due, while the one at 212400 stays.
  now_ += std::chrono::seconds(86400);
  runner_->commands.clear();
  reminders_->fireDue();
  EXPECT_THAT(runner_->commands,
              ElementsAre(Argv{"notify-send", "--app-name=Vistora", "--", "Vistora", "Subota"},
                          Argv{"notify-send", "--app-name=Vistora", "--", "Vistora", "Dan kasnije"}));
  ASSERT_EQ(reminders_->pending().size(), 1u);

  // A reminder of the same number replaces it; cancelling removes them all.
  reminders_->resetNumbering();
  // Number 2 still belongs to "--help me". "Nov" takes the free number 1 and "Zamena" replaces
  // number 2, which leaves two pending, not three.
  reminders_->schedule("Nov", 10);
  reminders_->schedule("Zamena", 20);
  EXPECT_EQ(reminders_->pending().size(), 2u);
  reminders_->cancelAll();
  EXPECT_THAT(reminders_->pending(), IsEmpty());
  runner_->commands.clear();
  now_ += std::chrono::hours(1000);
  reminders_->fireDue();
  EXPECT_THAT(runner_->commands, IsEmpty());

  reminders_->schedule("Kraj", 5);
  reminders_.reset();
  EXPECT_TRUE(log_.contains("1 reminders end with the app"));
}

TEST_F(RemindersTest, TheOwnTimerThreadStopsWithTheApp) {
  runner_->programs = {"notify-send"};
  reminders_ = std::make_unique<hosts::DesktopReminders>(runner_, std::make_unique<hosts::InlineTaskQueue>(), log_);
  // An hour's delay: a thread that slept until the due time would hold up the reset below.
  reminders_->schedule("Kasnije", 3600);
  reminders_.reset();  // the waiting thread stops at once
  for (const auto& command : runner_->commands) EXPECT_NE(command.front(), "systemd-run");
  EXPECT_TRUE(log_.contains("1 reminders end with the app"));
}

}  // namespace
}  // namespace desktop_native_testing
