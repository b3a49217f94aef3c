#pragma once
#include "engine/scene/field_visitor.h"

namespace engine {

class ThreadPool;
struct ImageRegion;

// A function over a camera's viewport pixels, run after the camera has drawn
// (the colour grade of the preview window is one).
class PostEffect {
 public:
  virtual ~PostEffect() = default;
  virtual bool effectActive() const = 0;
  virtual void apply(ImageRegion& pixels, ThreadPool& threads) = 0;
  virtual void describeEffect(FieldVisitor&) const {}
};

}  // namespace engine
