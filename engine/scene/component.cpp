/*
 * Forwards a component's requests to the scene its object belongs to, passing the component itself
 * along as the owner of its routines.
 */
#include "engine/scene/component.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {

Scene& Component::scene() const { return object_->scene(); }

Engine& Component::engine() const {
  Engine* e = scene().engine();
  if (!e) throw std::logic_error("component used outside an engine");
  return *e;
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an object there is no scene to tell, so only the flag is kept.
  if (object_) scene().refresh(*this);
}

// Tests object_ before asking it, so an unattached component simply counts as inactive.
bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_ && object_->activeInScene(); }

void Component::startRoutine(Routine routine, std::string name) {
  // A refused routine is dropped, not kept until the object becomes active.
  if (!object_->activeInScene()) {
    scene().log().warning("routine \"" + name + "\" not started: " + object_->path() + " is inactive");
    return;
  }
  scene().routines().start(*this, std::move(routine), std::move(name), scene().clock());
}

void Component::stopRoutine(std::string_view name) { scene().routines().stop(*this, name); }

void Component::stopAllRoutines() { scene().routines().stopAll(*this); }

bool Component::isRoutineRunning(std::string_view name) const { return scene().routines().isRunning(*this, name); }

}  // namespace engine
