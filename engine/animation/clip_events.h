#pragma once
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

// The events a clip passes while its play time goes from `from` to `to`
// seconds (past its end for looping clips), in the order they are passed.
// The window is (from, to], and [from, to] on a clip's first step so that an
// event at 0 fires when the clip starts; both ends allow kTimeSlack. A looping clip passes its events once
// per cycle (an event at 0 at each cycle's start, one at the length at its
// end); a ping-pong clip passes an event at a turning point once; a clip of
// length 0 passes its events on its first step only.
void eventsPassed(const AnimationClip& clip, double from, double to, bool firstStep,
                  std::vector<const ClipEvent*>& out);

}  // namespace engine
