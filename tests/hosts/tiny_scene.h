#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Engine;
}

namespace hosts::testing {

// Counts the taps that land on its own collider, as a button would.
class TapCounter : public engine::Component {
 public:
  ENGINE_COMPONENT(TapCounter)
  int taps = 0;
  std::string label;
  std::string lastAnswer;
  std::string lastError;
  bool backSeen = false;
  engine::Vec2 lastHeld;  // where the pointer was while held down
  int mostTouches = 0;

  void describe(engine::FieldVisitor& v) const override;
  const engine::MessageTable* messages() const override;

 protected:
  void update() override;

 private:
  void SetLabel(const std::string& text) { label = text; }
  void AddTaps(int count) { taps += count; }
  void Answer(const std::string& text) { lastAnswer = text; }
  void CallNative();
};

// A camera at z -10 looking at the origin (orthographic, half-height 5), a
// button "/Canvas/Buttons/capture_button" at (1, 2) with a TapCounter, a
// text "/Canvas/title", the hub "Komunikacija" with another TapCounter, two
// objects named "twin" and an inactive "hidden" one.
void buildTinyScene(engine::Engine& engine);

}  // namespace hosts::testing
