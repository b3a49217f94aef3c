#pragma once
#include <vector>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class kontrolaGalerije;

// What the gallery needs of the screens built before it.
struct GalleryRefs {
  std::vector<engine::SceneObject*> cameraObjects;  // hidden while the gallery is open after a camera capture
  engine::SceneObject* cameraScreen = nullptr;      // "HolderKamera"
  engine::SceneObject* effectsCatalogue = nullptr;  // "kontrola_efekata"
  engine::SceneObject* homeScreen = nullptr;
};

// The gallery: its parent "Galerija" (off until a capture opens it) and the
// screen "EkranGalerije" under it with the two picture groups, the paging,
// back and home buttons, the title and the share menu.
kontrolaGalerije& buildGalleryScreen(engine::Engine& engine, const GalleryRefs& refs);
