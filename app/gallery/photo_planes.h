#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/material.h"
#include "engine/scene/routine.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class PhotoCache;

// The two picture groups a photo screen pages with: the visible one and the
// spare one that brings the next photo in during a slide, each with the
// material of its picture plane. Photos come from a PhotoCache: a plane takes
// its photo's size as soon as the file's header is read and the photo when
// its decode lands, so the main thread never waits for a decode. Main thread
// only.
class PhotoPlanes {
 public:
  static constexpr double kSlideSeconds = 0.8;
  static inline const engine::Vec3 kSpareRest{100, 0, -4.5f};  // outside the view

  struct Plane {
    engine::SceneObject* group = nullptr;
    engine::MaterialPtr material;
    std::string wanted;  // decoding; shown once it lands
    std::string shown;
    int width = 0, height = 0;  // the photo's, once known
  };
  // Sizes a plane (its group, or parts of it) for a photo of that pixel size.
  using Fit = std::function<void(Plane& plane)>;

  PhotoPlanes(engine::Engine& engine, std::size_t cachedPhotos);
  ~PhotoPlanes();

  // The visible and the spare group, each with its picture plane's material.
  void setPlanes(engine::SceneObject* visibleGroup, engine::MaterialPtr visibleMaterial,
                 engine::SceneObject* spareGroup, engine::MaterialPtr spareMaterial, Fit fit);
  Plane& visible() { return visible_; }
  Plane& spare() { return spare_; }
  PhotoCache& cache() { return *cache_; }

  void show(const std::string& path, Plane& plane);
  // The photo the visible plane shows, or shows once it is decoded.
  const std::string& visiblePath() const;
  // Once a frame: finished decodes onto their planes, then, when nothing is
  // waiting, the neighbours of photo `index` of `list` decoded ahead.
  void update(const std::vector<std::string>& list, int index);
  // The visible group out and the spare in with the four slide clips; after
  // kSlideSeconds the spare's photo is the visible one and the spare rests.
  engine::Routine slide(int plus_minus);
  // Both clips stopped, both groups at rest, the spare emptied.
  void rest();

 private:
  void apply(Plane& plane);

  engine::Engine& engine_;
  std::unique_ptr<PhotoCache> cache_;
  Plane visible_, spare_;
  Fit fit_;
};
