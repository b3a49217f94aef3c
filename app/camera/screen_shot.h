#pragma once
#include <string>

#include "engine/scene/component.h"

namespace engine {
class FileSystem;
}

// A developer's aid: releasing the S key saves the whole screen, rendered at
// three times its size, as "Screen" + the local time + ".png" in the data
// folder. Characters a file name should not hold become "-", and a second
// picture within the same second gets a number instead of replacing the first.
class ScreenShot : public engine::Component {
 public:
  ENGINE_COMPONENT(ScreenShot)

  static constexpr int kUvecanje = 3;

  // The file for a picture taken at `vreme` (the long time text) in `folder`.
  static std::string imeFajla(const engine::FileSystem& files, const std::string& folder, const std::string& vreme);

 protected:
  void update() override;
};
