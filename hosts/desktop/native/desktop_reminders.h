#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "hosts/desktop/native/command_runner.h"
#include "hosts/desktop/native/task_queue.h"

namespace hosts {

// The app's reminders as desktop notifications (notify-send). Where the
// user's systemd answers they become transient timers of it, so they fire
// after the app has closed too; otherwise timers of this process show them
// while it runs. A reminder of the same number replaces the one before, as
// on a phone; cancelling removes them all.
class DesktopReminders {
 public:
  using Clock = std::chrono::steady_clock;
  struct Pending {
    int number;
    std::string text;
    Clock::time_point due;
  };

  // `commands` runs the desktop commands in order; `ownTimers` says whether
  // this process starts a thread for its own timers (tests fire them by hand).
  DesktopReminders(std::shared_ptr<CommandRunner> runner, std::unique_ptr<TaskQueue> commands, engine::Log& log,
                   std::function<Clock::time_point()> now = Clock::now, bool ownTimers = true);
  ~DesktopReminders();
  DesktopReminders(const DesktopReminders&) = delete;
  DesktopReminders& operator=(const DesktopReminders&) = delete;

  void resetNumbering();
  void schedule(const std::string& text, int delaySeconds);
  void cancelAll();

  // The reminders this process keeps itself, soonest first.
  std::vector<Pending> pending() const;
  // Shows every one of them that is due; the thread of the own timers calls it.
  void fireDue();

 private:
  bool systemdTimersWork();  // asked once, on the command queue
  void scheduleWithSystemd(int number, const std::string& text, int delaySeconds);
  void keepHere(int number, const std::string& text, int delaySeconds);
  void runTimers();

  std::shared_ptr<CommandRunner> runner_;
  engine::Log& log_;
  std::function<Clock::time_point()> now_;
  int nextNumber_ = 0;           // main thread only
  std::optional<bool> systemd_;  // command queue only

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Pending> pending_;
  bool closing_ = false;
  std::thread timers_;
  // Last: it finishes its commands before anything above goes.
  std::unique_ptr<TaskQueue> commands_;
};

}  // namespace hosts
