/*
 * Keeps a list of shared clips, found by name, and hands one at a time to the clip player, which
 * the update advances by the scaled frame time. Starting a clip goes through the list; the playing
 * state and time are read from the player.
 */
#include "engine/animation/animation.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {

void Animation::addClip(ClipPtr clip) {
  if (!clip) return;
  // A replaced clip keeps its place in the list, so the order of clipNames() does not change.
  auto same = std::find_if(clips_.begin(), clips_.end(), [&](const ClipPtr& c) { return c->name == clip->name; });
  if (same != clips_.end())
    *same = std::move(clip);
  else
    clips_.push_back(std::move(clip));
}

ClipPtr Animation::clip(std::string_view name) const {
  for (const ClipPtr& c : clips_)
    if (c->name == name) return c;
  return nullptr;
}

std::vector<std::string> Animation::clipNames() const {
  std::vector<std::string> names;
  for (const ClipPtr& c : clips_) names.push_back(c->name);
  return names;
}

bool Animation::play(std::string_view name) {
  ClipPtr c = clip(name);
  // The missing clip is tested first, so it is the reason logged when both apply.
  std::string why = !c ? "it has no such clip" : !isActiveAndEnabled() ? "it is not active" : "";
  if (!why.empty()) {
    scene().log().warning("Animation on " + object().path() + " cannot play \"" + std::string(name) + "\": " + why);
    return false;
  }
  player_.start(std::move(c));
  return true;
}

std::string_view Animation::playingClip() const {
  // The view points into the clip's own name and is valid only while that clip lives.
  return player_.playing() ? std::string_view(player_.clip()->name) : std::string_view();
}

void Animation::update() { player_.step(scene().clock().deltaTime * speed); }

void Animation::describe(FieldVisitor& v) const {
  v.field("enabled", enabled());
  v.field("clips", clipNames());
  v.field("playing", playingClip());
  v.field("time", time());
  v.field("speed", speed);
}

}  // namespace engine
