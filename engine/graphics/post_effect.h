#pragma once
#include <cstdint>
#include <optional>

#include "engine/scene/field_visitor.h"

namespace engine {

class ThreadPool;
struct ImageRegion;

// A function over a camera's viewport pixels, run after the camera has drawn
// (the colour grade of the preview window is one). Its CPU path is the
// reference that any other render backend is checked against.
class PostEffect {
 public:
  virtual ~PostEffect() = default;
  virtual bool effectActive() const = 0;
  // Main thread, before any pixel of a frame: brings what the effect works
  // from up to date. False: nothing to apply this time.
  virtual bool prepare() = 0;
  // The CPU path, after prepare() said true. Each pixel's new value depends on
  // its old value only, so a caller may cut a region into bands and run them
  // at once on several threads.
  virtual void applyToPixels(const ImageRegion& pixels) const = 0;
  virtual void describeEffect(FieldVisitor&) const {}
  // A number that changes whenever the effect's result may, for a renderer
  // that keeps a frame equal to the last one; nothing when the effect cannot
  // tell, and then every frame is drawn.
  virtual std::optional<std::uint64_t> stateStamp() const { return std::nullopt; }

  // Prepares, then runs the CPU path over the region in bands on the pool.
  void apply(const ImageRegion& pixels, ThreadPool& threads);
};

}  // namespace engine
