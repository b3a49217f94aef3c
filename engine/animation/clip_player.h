#pragma once
#include <cstdint>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_binding.h"

namespace engine {

class Component;

// Plays one clip at a time on the object of the component that owns it:
// keeps the play time, writes the pose and sends the clip's events to that
// object. Shared by the Animation and Animator components. Main thread only.
class ClipPlayer {
 public:
  explicit ClipPlayer(Component& owner) : owner_(owner) {}

  // Starts the clip from its beginning and writes its first pose at once.
  // Curves that find nothing to drive are logged now, once.
  void start(ClipPtr clip);
  void stop();

  bool playing() const { return clip_ != nullptr; }
  const ClipPtr& clip() const { return clip_; }
  // Seconds played (past the length for looping clips), and the time within the clip.
  double elapsed() const { return elapsed_; }
  float clipTime() const;

  // One frame of `seconds`: advances (not in the frame the clip was started
  // in, so that frame shows its first pose), writes the pose, sends the events
  // passed in time order, and stops a once-clip at its end. Returns true when
  // a once or clamp-forever clip reached its end in this step. An event that
  // starts or stops a clip ends the step there.
  bool step(double seconds);

 private:
  void bind(bool reportMissing);

  Component& owner_;
  ClipPtr clip_;
  ClipBinding binding_;
  std::uint64_t boundVersion_ = 0;
  std::uint64_t startFrame_ = 0;
  std::uint64_t generation_ = 0;  // counts starts and stops, to notice one made by an event
  double elapsed_ = 0;
  bool firstStep_ = false;
  std::vector<const ClipEvent*> passed_;
};

}  // namespace engine
