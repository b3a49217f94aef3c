/*
 * Shows numbered reminders as desktop notifications after a delay. Scheduling and cancelling are
 * posted to a command queue, which hands a reminder to systemd-run as a transient user timer or,
 * failing that, puts it in a list sorted by due time. A thread sleeps until the front of that list
 * is due and then runs the notification command. The mutex guards the list and the closing flag;
 * the running number belongs to the caller of schedule, the answer about systemd to the queue.
 */
#include "hosts/desktop/native/desktop_reminders.h"

#include <algorithm>

namespace hosts {
namespace {

constexpr const char* kUnitPrefix = "vistora-reminder-";
constexpr const char* kAppName = "Vistora";

// Number 3 always gives "vistora-reminder-3", which is how a later reminder finds the timer of an
// earlier one with its number.
std::string unitFor(int number) { return kUnitPrefix + std::to_string(number); }

// The text follows "--", so whatever it says it is never read as an option.
std::vector<std::string> notificationCommand(const std::string& text) {
  return {"notify-send", std::string("--app-name=") + kAppName, "--", kAppName, text};
}

}  // namespace

DesktopReminders::DesktopReminders(std::shared_ptr<CommandRunner> runner, std::unique_ptr<TaskQueue> commands,
                                   engine::Log& log, std::function<Clock::time_point()> now, bool ownTimers)
    : runner_(std::move(runner)), log_(log), now_(std::move(now)), commands_(std::move(commands)) {
  if (ownTimers) timers_ = std::thread([this] { runTimers(); });
}

DesktopReminders::~DesktopReminders() {
  commands_.reset();  // the reminders of a closing app are scheduled first
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the timer thread cannot miss it between checking the flag and
    // starting to wait.
    closing_ = true;
    if (!pending_.empty())
      log_.warning("desktop: " + std::to_string(pending_.size()) +
                   " reminders end with the app; without a systemd user manager they cannot outlive it");
  }
  changed_.notify_all();
  if (timers_.joinable()) timers_.join();
}

// The next reminder gets number 1 again and with it the unit name of the earlier number 1.
void DesktopReminders::resetNumbering() { nextNumber_ = 0; }

void DesktopReminders::schedule(const std::string& text, int delaySeconds) {
  // Counted here rather than in the task, so the queue never touches the counter.
  int number = ++nextNumber_;
  // A reminder due now or in the past still shows, a moment later.
  int delay = std::max(delaySeconds, 1);
  commands_->post([this, number, text, delay] {
    if (systemdTimersWork())
      scheduleWithSystemd(number, text, delay);
    else
      keepHere(number, text, delay);
  });
}

void DesktopReminders::cancelAll() {
  // Goes through the same queue as schedule, so reminders posted before it are in place by the
  // time it removes them.
  commands_->post([this] {
    {
      std::lock_guard lock(mutex_);
      pending_.clear();
    }
    changed_.notify_all();
    // The pattern goes by name prefix, so it also reaches timers that an earlier run of the app
    // left behind.
    if (systemdTimersWork()) runner_->run({"systemctl", "--user", "stop", std::string(kUnitPrefix) + "*.timer"});
  });
}

bool DesktopReminders::systemdTimersWork() {
  if (!systemd_) {
    // show-environment succeeds only when a user manager answers; an installed systemd-run alone
    // does not prove that.
    systemd_ = runner_->hasProgram("systemd-run") && runner_->hasProgram("notify-send") &&
               runner_->run({"systemctl", "--user", "show-environment"}) == 0;
    if (!runner_->hasProgram("notify-send")) log_.warning("desktop: no notify-send; reminders cannot be shown");
  }
  return *systemd_;
}

void DesktopReminders::scheduleWithSystemd(int number, const std::string& text, int delaySeconds) {
  std::string unit = unitFor(number);
  // systemd-run refuses a unit name that is still loaded, so the old timer goes first. The status
  // is ignored because there may be none.
  runner_->run({"systemctl", "--user", "stop", unit + ".timer"});
  // systemd's default accuracy of a minute would let a short reminder come late, hence
  // AccuracySec. --collect unloads the unit even after a failure, which frees its name.
  std::vector<std::string> command = {"systemd-run",
                                      "--user",
                                      "--quiet",
                                      "--collect",
                                      "--unit=" + unit,
                                      "--on-active=" + std::to_string(delaySeconds) + "s",
                                      "--timer-property=AccuracySec=1s",
                                      "--timer-property=RemainAfterElapsed=no",
                                      "--"};
  for (auto& word : notificationCommand(text)) command.push_back(std::move(word));
  if (runner_->run(command) != 0) {
    log_.warning("desktop: systemd-run refused reminder " + std::to_string(number) + "; this process keeps it");
    keepHere(number, text, delaySeconds);
  }
}

void DesktopReminders::keepHere(int number, const std::string& text, int delaySeconds) {
  {
    std::lock_guard lock(mutex_);
    std::erase_if(pending_, [&](const Pending& p) { return p.number == number; });
    pending_.push_back({number, text, now_() + std::chrono::seconds(delaySeconds)});
    // runTimers waits for the front entry and fireDue cuts the list at the first later one; both
    // need this order.
    std::sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
  }
  changed_.notify_all();
}

std::vector<DesktopReminders::Pending> DesktopReminders::pending() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

void DesktopReminders::fireDue() {
  std::vector<Pending> due;
  {
    std::lock_guard lock(mutex_);
    Clock::time_point now = now_();
    // With entries due at 10, 20 and 30 and the time at 20, the first two are taken and the third
    // stays.
    auto firstLater = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.due > now; });
    due.assign(pending_.begin(), firstLater);
    pending_.erase(pending_.begin(), firstLater);
  }
  // Run without the lock, so a slow notification command does not hold up keepHere or pending.
  for (const Pending& reminder : due) runner_->run(notificationCommand(reminder.text));
}

void DesktopReminders::runTimers() {
  std::unique_lock lock(mutex_);
  while (!closing_) {
    if (pending_.empty())
      changed_.wait(lock);
    else
      changed_.wait_until(lock, pending_.front().due);
    if (closing_) break;
    // fireDue locks the same mutex, which is not recursive, so it has to be released here.
    lock.unlock();
    fireDue();
    lock.lock();
  }
}

}  // namespace hosts
