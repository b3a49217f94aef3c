#pragma once
#include "engine/scene/component.h"

// Once when it starts: a tall screen (height / width over 1.8) shows the
// home buttons' tall background, any other screen the standard one.
class MainScreenButtonsPatchS8 : public engine::Component {
 public:
  ENGINE_COMPONENT(MainScreenButtonsPatchS8)

  engine::SceneObject* bckS8 = nullptr;
  engine::SceneObject* bckStandard = nullptr;

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void start() override;
};
