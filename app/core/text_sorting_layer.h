#pragma once
#include <string>

#include "engine/scene/component.h"

// Each time its object is switched on, puts the object's text on a named
// draw-order layer (app/core/sorting_layers.h) at an order within it.
class TextSortingLayer : public engine::Component {
 public:
  ENGINE_COMPONENT(TextSortingLayer)

  std::string NameOfSortingLayer = "Default";
  int SortingLayerOrder = 0;

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void onEnable() override;
};
