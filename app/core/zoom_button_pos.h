#pragma once
#include "engine/scene/component.h"

// Places the zoom buttons, once when they start, where each screen shape has
// room for them: by the raw height / width first, then by the aspect class.
class ZoomButtonPos : public engine::Component {
 public:
  ENGINE_COMPONENT(ZoomButtonPos)

 protected:
  void start() override;
};
