/*
 * Runs a state machine over clips: each update steps the playing clip, looks for a transition that
 * holds and enters its target state. States, transitions and flags are plain lists searched in the
 * order they were added, so that order decides which match wins. States have to be added before
 * the transitions that lead to them.
 */
#include "engine/animation/animator.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {

void Animator::addState(std::string name, ClipPtr clip) { states_.push_back({std::move(name), std::move(clip)}); }

void Animator::addTransition(Transition transition) {
  // Checked here because update() dereferences the target state without a test; states are never
  // removed, so it stays valid.
  if (!state(transition.to)) {
    scene().log().warning("Animator on " + object().path() + ": no state \"" + transition.to +
                          "\" to go to; transition left out");
    return;
  }
  transitions_.push_back(std::move(transition));
}

void Animator::setBool(const std::string& flag, bool value) {
  for (auto& [name, v] : flags_)
    if (name == flag) {
      v = value;
      return;
    }
  flags_.emplace_back(flag, value);
}

bool Animator::getBool(std::string_view flag) const {
  for (const auto& [name, v] : flags_)
    if (name == flag) return v;
  // A flag never set reads as false, so a transition that waits for false can be taken without any
  // setBool().
  return false;
}

// The pointer goes into states_, so a later addState() may invalidate it.
const Animator::State* Animator::state(std::string_view name) const {
  for (const State& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::enter(const State& s) {
  // A state without a clip still becomes the current one, and transitions by flag can leave it.
  current_ = s.name;
  if (s.clip)
    player_.start(s.clip);
  else
    player_.stop();
}

bool Animator::play(std::string_view name) {
  const State* s = state(name);
  std::string why = !s ? "it has no such state" : !isActiveAndEnabled() ? "it is not active" : "";
  if (!why.empty()) {
    scene().log().warning("Animator on " + object().path() + " cannot play \"" + std::string(name) + "\": " + why);
    return false;
  }
  enter(*s);
  return true;
}

void Animator::stop() { player_.stop(); }

void Animator::onEnable() {
  if (!states_.empty()) enter(states_.front());
}

const Animator::Transition* Animator::transitionToTake(bool clipEnded) const {
  for (const Transition& t : transitions_) {
    if (t.to == current_ || (!t.from.empty() && t.from != current_)) continue;
    if (t.flag.empty() ? clipEnded : getBool(t.flag) == t.value) return &t;
  }
  return nullptr;
}

void Animator::update() {
  // The clip steps first, so a clip that ends in this frame can trigger its transition in the same
  // update. One transition at most is taken per update.
  bool clipEnded = player_.step(scene().clock().deltaTime * speed);
  const Transition* t = transitionToTake(clipEnded);
  if (t) enter(*state(t->to));
}

void Animator::describe(FieldVisitor& v) const {
  std::vector<std::string> states, flags;
  for (const State& s : states_) states.push_back(s.name);
  for (const auto& [name, value] : flags_) flags.push_back(name + (value ? "=true" : "=false"));
  v.field("enabled", enabled());
  v.field("states", states);
  v.field("state", current_);
  v.field("playing", isPlaying());
  v.field("stateTime", stateTime());
  v.field("flags", flags);
}

}  // namespace engine
