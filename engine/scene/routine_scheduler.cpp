#include "engine/scene/routine_scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace engine {

struct RoutineScheduler::Entry {
  Component* owner = nullptr;
  std::string name;
  Routine root;
  bool running = false;
  bool finished = false;
  Routine::WaitKind wait = Routine::WaitKind::None;
  double waitUntil = 0;
  std::uint64_t waitFrame = 0;
  std::uint64_t waitTick = 0;
};

namespace {
// Time stamps of waits are compared with a little slack so that fixed steps
// of 1/60 s add up to whole waits despite rounding.
constexpr double kTimeSlack = 1e-7;

Routine::Handle deepest(Routine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}

std::string errorText(std::exception_ptr error) {
  try {
    std::rethrow_exception(std::move(error));
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}
}  // namespace

RoutineScheduler::RoutineScheduler(Log& log, Describe describeOwner)
    : log_(log), describeOwner_(std::move(describeOwner)) {}

RoutineScheduler::~RoutineScheduler() = default;

void RoutineScheduler::start(Component& owner, Routine routine, std::string name, const FrameClock& clock) {
  if (!routine) return;
  auto entry = std::make_unique<Entry>();
  entry->owner = &owner;
  entry->name = std::move(name);
  entry->root = std::move(routine);
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  ++depth_;
  advance(e, clock);
  --depth_;
  sweep();
}

void RoutineScheduler::advance(Entry& e, const FrameClock& clock) {
  e.running = true;
  Routine::Handle leaf = deepest(e.root.handle());
  bool completed = false;
  for (;;) {
    leaf.resume();
    if (e.finished) break;  // stopped while it ran
    if (leaf.done()) {
      Routine::Handle parent = leaf.promise().parent;
      if (!parent) {
        completed = true;
        break;
      }
      parent.promise().child = {};
      leaf = parent;  // the parent rethrows the child's error, if any
      continue;
    }
    if (leaf.promise().child) {
      leaf = leaf.promise().child;
      continue;
    }
    e.wait = leaf.promise().wait;
    e.waitUntil = clock.time + leaf.promise().waitSeconds;
    e.waitFrame = clock.frame;
    e.waitTick = phaseTick_;
    break;
  }
  e.running = false;
  if (completed && e.root.handle().promise().error) {
    log_.error("routine \"" + e.name + "\" of " + describeOwner_(*e.owner) +
               " ended by an error: " + errorText(e.root.handle().promise().error));
  }
  if (completed || e.finished) cancel(e);
}

void RoutineScheduler::cancel(Entry& e) {
  e.finished = true;
  e.owner = nullptr;
  // A routine that is running right now (it stopped itself, or deactivated its
  // own object) cannot be destroyed under its own feet; advance() ends it as
  // soon as it suspends, because its owner is gone.
  if (!e.running) destroyDeferringSweeps(std::move(e.root));
}

void RoutineScheduler::destroyDeferringSweeps(Routine routine) {
  // The routine's locals are destroyed here, and their destructors may stop
  // or start routines; entries must not be erased under them meanwhile.
  ++depth_;
  routine = Routine{};
  --depth_;
}

void RoutineScheduler::stop(const Component& owner, std::string_view name) {
  for (auto& e : entries_)
    if (e->owner == &owner && e->name == name) cancel(*e);
  sweep();
}

void RoutineScheduler::stopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e->owner == &owner) cancel(*e);
  sweep();
}

bool RoutineScheduler::isRunning(const Component& owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->owner == &owner && !e->finished && e->name == name; });
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

std::vector<std::string> RoutineScheduler::names(const Component& owner) const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e->owner == &owner && !e->finished) out.push_back(e->name);
  return out;
}

void RoutineScheduler::runFramePhase(const FrameClock& clock) { runPhase(false, clock); }
void RoutineScheduler::runEndOfFramePhase(const FrameClock& clock) { runPhase(true, clock); }

void RoutineScheduler::runPhase(bool endOfFrame, const FrameClock& clock) {
  std::uint64_t tick = ++phaseTick_;
  ++depth_;
  // Routines started during this phase are appended and already ran to their
  // first wait, so only those present at the start are looked at.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.finished) continue;
    bool ready = false;
    switch (e.wait) {
      case Routine::WaitKind::NextFrame: ready = !endOfFrame && clock.frame > e.waitFrame; break;
      case Routine::WaitKind::Seconds:
        ready = !endOfFrame && clock.frame > e.waitFrame && clock.time + kTimeSlack >= e.waitUntil;
        break;
      case Routine::WaitKind::EndOfFrame: ready = endOfFrame && e.waitTick < tick; break;
      case Routine::WaitKind::None: break;
    }
    if (ready) advance(e, clock);
  }
  --depth_;
  sweep();
}

void RoutineScheduler::sweep() {
  if (depth_ > 0) return;
  while (std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->finished && !e->running; })) {
    std::vector<Routine> dying;
    for (auto& e : entries_)
      if (e->finished && !e->running && e->root) dying.push_back(std::move(e->root));
    std::erase_if(entries_, [](const auto& e) { return e->finished && !e->running; });
    ++depth_;
    dying.clear();
    --depth_;
  }
}

}  // namespace engine
