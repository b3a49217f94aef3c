#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/scene/component.h"

namespace engine {

// Named clips on an object; one plays at a time over the object and its
// children. Playing restarts the clip from its beginning and shows its first
// pose at once; the clip advances in this component's update by the frame's
// time times `speed`. Switching the object off (or disabling the component)
// stops the clip where it is.
class Animation : public Component {
 public:
  ENGINE_COMPONENT(Animation)

  float speed = 1;

  // Adds a clip under its own name, replacing one of the same name.
  void addClip(ClipPtr clip);
  ClipPtr clip(std::string_view name) const;
  std::vector<std::string> clipNames() const;

  // False, with a log line, for a clip it does not hold or while the
  // component is not active and enabled.
  bool play(std::string_view name);
  void stop() { player_.stop(); }
  bool isPlaying() const { return player_.playing(); }
  // The playing clip's name, empty when none plays.
  std::string_view playingClip() const;
  // Seconds into the playing clip (0 when none plays).
  float time() const { return player_.clipTime(); }

  void describe(FieldVisitor& v) const override;

 protected:
  void update() override;
  void onDisable() override { player_.stop(); }

 private:
  std::vector<ClipPtr> clips_;
  ClipPlayer player_{*this};
};

}  // namespace engine
