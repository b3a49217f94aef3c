/*
 * Builds the moving titles: it loads the four movement clips, then makes a text object with an
 * Animation for each title and gives it the whole set. The titles hang from one root, which sets
 * their height.
 */
#include "app/scene/title_animation.h"

#include "app/core/animacije_naslova.h"
#include "app/protocol/protocol.h"
#include "app/scene/scene_parts.h"
#include "engine/animation/animation.h"
#include "engine/animation/clip_parser.h"
#include "engine/assets/asset_cache.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

// The row of every screen's own title (Za_Animaciju_Naslova).
constexpr float kVisinaNaslova = 4.62f;
constexpr float kVelicinaNaslova = 0.45f;

}  // namespace

AnimacijeNaslova& buildTitleAnimation(Engine& engine) {
  SceneObject& root = engine.scene().createObject(protocol::object::kTitleAnimation);
  root.setLocalPosition({0, kVisinaNaslova, 0});
  AnimacijeNaslova& animator = root.addComponent<AnimacijeNaslova>();

  // Loaded once and shared by the titles: four loads serve sixteen addClip() calls.
  std::vector<ClipPtr> clips;
  for (auto a : {AnimacijeNaslova::Animacija::Na_Desno, AnimacijeNaslova::Animacija::Na_Levo,
                 AnimacijeNaslova::Animacija::S_Desna, AnimacijeNaslova::Animacija::S_Leva})
    clips.push_back(loadClip(engine.assets(), engine.log(),
                             "Animations/" + std::string(AnimacijeNaslova::VratiImeAnimacije(a)) + ".clip"));

  struct Title {
    const char* name;
    const char* text;
  };
  // The names are part of the paths in text_catalogue.cpp, which ties these texts to their
  // language entries; the English words are starting values.
  for (Title t : {Title{"NaslovCrop", "Crop"}, Title{"NaslovCamera", "Camera"}, Title{"NaslovPhoto", "Photo"},
                  Title{"NaslovGallery", "Gallery"}}) {
    TextMesh& text = scene_parts::addText(engine, root, t.name, t.text, {}, kVelicinaNaslova);
    Animation& animation = text.object().addComponent<Animation>();
    for (const ClipPtr& clip : clips) animation.addClip(clip);
    text.object().setActive(false);
  }
  return animator;
}
