#pragma once
#include <memory>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class SceneObject;
struct Material;
}  // namespace engine
class kontrolaEfekata;

// The effect strip's tiles show the picture in the preview window graded by
// their own look: a few times a second a small copy of the window is taken
// from the preview quad's texture on the main thread, and the tiles in sight
// are graded from it on the background worker; their pictures are swapped
// in on a later frame. Each tile's child "Slika" shows its picture.
class TilePictures : public engine::Component {
 public:
  ENGINE_COMPONENT(TilePictures)
  static constexpr int kSide = 96;           // pixels of a tile's picture
  static constexpr double kInterval = 0.25;  // seconds between copies

  engine::SceneObject* row = nullptr;          // the tiles, child n of look n
  engine::Camera* stripCamera = nullptr;       // what of the row is in sight
  engine::Camera* effects = nullptr;           // its viewport is the preview window
  engine::SceneObject* quad = nullptr;         // the preview quad
  std::shared_ptr<engine::Material> material;  // the quad's, with the picture shown
  kontrolaEfekata* catalogue = nullptr;        // the looks' LUTs

  void describe(engine::FieldVisitor& v) const override;

 protected:
  // Gives every tile's "Slika" its own picture.
  void start() override;
  void update() override;

 private:
  // The picture of tile `look`, made on the first call.
  const engine::TexturePtr& pictureOf(int look);
  struct Batch;
  struct Grader;
  bool copyWindow(engine::Image& out) const;
  bool inSight(const engine::SceneObject& tile) const;

  std::vector<engine::TexturePtr> pictures_;
  std::shared_ptr<Grader> grader_;
  std::shared_ptr<Batch> batch_;  // in flight or done, not yet shown
  double lastCopy_ = -1e9;
};
