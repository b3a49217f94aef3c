#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/routine.h"

namespace engine {

class Component;
class Log;

// Where the frame stands, as routines see it.
struct FrameClock {
  double time = 0;          // app time of the current frame, seconds
  std::uint64_t frame = 0;  // number of the current frame
  double deltaTime = 0;     // seconds since the previous frame
};

// Runs the routines of all components: resumes each one in the phase its wait
// asks for, stops them by owner and name, and logs a routine that ends by an
// error instead of letting it escape.
class RoutineScheduler {
 public:
  using Describe = std::function<std::string(const Component&)>;
  RoutineScheduler(Log& log, Describe describeOwner);
  ~RoutineScheduler();

  // Runs the routine at once up to its first wait.
  void start(Component& owner, Routine routine, std::string name, const FrameClock& clock);
  void stop(const Component& owner, std::string_view name);
  void stopAll(const Component& owner);
  bool isRunning(const Component& owner, std::string_view name) const;
  std::size_t runningCount() const;
  std::vector<std::string> names(const Component& owner) const;

  // After the updates: routines waiting for seconds or for the next frame.
  void runFramePhase(const FrameClock& clock);
  // After rendering: routines waiting for the end of the frame.
  void runEndOfFramePhase(const FrameClock& clock);

 private:
  struct Entry;
  void advance(Entry& entry, const FrameClock& clock);
  void cancel(Entry& entry);
  void runPhase(bool endOfFrame, const FrameClock& clock);
  void sweep();
  void destroyDeferringSweeps(Routine routine);

  Log& log_;
  Describe describeOwner_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t phaseTick_ = 0;
  int depth_ = 0;  // nesting of phases and starts; sweeping waits for 0
};

}  // namespace engine
