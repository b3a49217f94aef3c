#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/scene/component.h"

namespace engine {

// A small state machine over clips: named states, each playing one clip, and
// transitions taken when a flag has a value or when the state's clip has
// reached its end. When the component becomes active it enters its first
// state from the beginning; when it stops being active it stops, and its
// flags keep their values.
class Animator : public Component {
 public:
  ENGINE_COMPONENT(Animator)

  struct Transition {
    std::string from;  // empty: from any state
    std::string to;
    std::string flag;  // empty: when the clip of `from` reaches its end
    bool value = true;
  };

  float speed = 1;

  void addState(std::string name, ClipPtr clip);
  // A transition never re-enters the state it leaves; the first that holds
  // wins. Refused, with a log line, when its target state is not added yet.
  void addTransition(Transition transition);

  void setBool(const std::string& flag, bool value);
  bool getBool(std::string_view flag) const;

  // Enters the state from its beginning; false, with a log line, for a
  // state it does not have or while it is not active and enabled.
  bool play(std::string_view state);
  void stop();
  bool isPlaying() const { return player_.playing(); }
  // The state entered last (empty before any); it stays after its clip ends.
  const std::string& currentState() const { return current_; }
  float stateTime() const { return player_.clipTime(); }

  void describe(FieldVisitor& v) const override;

 protected:
  void onEnable() override;
  void update() override;
  void onDisable() override { stop(); }

 private:
  struct State {
    std::string name;
    ClipPtr clip;
  };
  const State* state(std::string_view name) const;
  void enter(const State& s);
  // The transition out of the current state that holds now, if any.
  const Transition* transitionToTake(bool clipEnded) const;

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::vector<std::pair<std::string, bool>> flags_;
  std::string current_;
  ClipPlayer player_{*this};
};

}  // namespace engine
