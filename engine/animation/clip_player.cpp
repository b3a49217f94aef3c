/*
 * Plays a clip on its owner's object: start binds the curves and writes the first pose, then each
 * step moves the play time, writes the pose and only then sends the events it passed. An event
 * handler may call start or stop in the middle of a step, so both raise a counter that step
 * compares before it touches its state again.
 */
#include "engine/animation/clip_player.h"

#include <algorithm>

#include "engine/animation/clip_events.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace engine {

void ClipPlayer::start(ClipPtr clip) {
  ++generation_;
  clip_ = std::move(clip);
  elapsed_ = 0;
  firstStep_ = true;
  startFrame_ = owner_.scene().clock().frame;
  bind(true);
  binding_.apply(0);
}

void ClipPlayer::stop() {
  ++generation_;
  clip_ = nullptr;
  binding_ = {};
  elapsed_ = 0;
}

float ClipPlayer::clipTime() const { return clip_ ? clipTimeAt(elapsed_, clip_->length, clip_->wrap) : 0; }

void ClipPlayer::bind(bool reportMissing) {
  binding_ = ClipBinding(*clip_, owner_.object(), reportMissing);
  boundVersion_ = owner_.scene().structureVersion();
}

bool ClipPlayer::step(double seconds) {
  if (!clip_) return false;
  Scene& scene = owner_.scene();
  if (scene.clock().frame == startFrame_) seconds = 0;
  // start has already logged the curves without a target, so binding again stays quiet.
  if (scene.structureVersion() != boundVersion_) bind(false);

  ClipPtr clip = clip_;  // an event may start another clip; this one stays alive until the step ends
  double from = elapsed_;
  elapsed_ = std::max(0.0, elapsed_ + seconds);  // a negative speed runs back to the start, no further
  bool ends = clip->wrap == WrapMode::Once || clip->wrap == WrapMode::ClampForever;
  // A clamp-forever clip that plays on past its end does not report it again; firstStep_ lets a
  // clip of length 0, which starts at its end, report once.
  bool reachedEnd = ends && (from + kTimeSlack < clip->length || firstStep_) && elapsed_ + kTimeSlack >= clip->length;
  binding_.apply(reachedEnd ? clip->length : clipTime());

  eventsPassed(*clip, from, ends ? std::min<double>(elapsed_, clip->length) : elapsed_, firstStep_, passed_);
  // Cleared before the events go out, because a start made by one of them sets it again for the
  // new clip.
  firstStep_ = false;
  std::uint64_t generation = generation_;
  for (const ClipEvent* e : passed_) {
    owner_.object().sendMessage(e->method, e->argument, &owner_);
    if (generation_ != generation) break;
  }
  if (generation_ != generation) return false;
  if (reachedEnd && clip->wrap == WrapMode::Once) stop();
  return reachedEnd;
}

}  // namespace engine
