#pragma once
#include "engine/graphics/render_context.h"
#include "engine/scene/component.h"

namespace engine {

// A component that draws. Cameras draw renderers by sorting layer, then order
// in layer, then from far to near, then in creation order.
class Renderer : public Component {
 public:
  int sortingLayer = 0;
  int sortingOrder = 0;

  virtual void collect(RenderContext& context) const = 0;

  void describe(FieldVisitor& v) const override {
    v.field("sortingLayer", sortingLayer);
    v.field("sortingOrder", sortingOrder);
  }
};

}  // namespace engine
