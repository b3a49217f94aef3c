#pragma once
#include <memory>
#include <vector>

namespace engine {
class Camera;
class Engine;
class SceneObject;
struct Material;
}  // namespace engine

// The picture the looks grade: the effects camera and its preview quad.
struct GradedPicture {
  engine::Camera* effects = nullptr;
  engine::SceneObject* quad = nullptr;
  std::shared_ptr<engine::Material> material;  // the quad's
};

// What a screen that grades its picture gets from addLookControls.
struct LookControls {
  engine::SceneObject* kontrola_efekata = nullptr;
  engine::SceneObject* Fade_Ime_Efekta = nullptr;
  engine::SceneObject* strip = nullptr;
  engine::SceneObject* previous = nullptr;
  engine::SceneObject* next = nullptr;
};

// Under `root`: the look catalogue "kontrola_efekata" (kontrolaEfekata on the
// effects camera's grade, with the 61 LUT slots and the given vignettes), its
// next and previous buttons and hidden caption, the look-name caption
// "Fade_Ime_Efekta" and the effect strip, whose tiles show the picture graded
// by their looks. The camera and picture-effects screens each have their own;
// they share the grade, the LUTs and the vignettes.
LookControls addLookControls(engine::Engine& engine, engine::SceneObject& root, const GradedPicture& picture,
                             std::vector<engine::SceneObject*> vinjete);
