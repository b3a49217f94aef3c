// A text mesh keeps its glyphs' world quads between frames; whatever changed
// since, it must hand over the quads of a mesh that never drew before.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/text_mesh.h"
#include "engine/scene/scene.h"
#include "engine/text/system_fonts.h"
#include "engine/text/text_system.h"

using namespace engine;

namespace {

// Collects into a new context on the same text system, so the meshes compared share camera, screen
// size and glyphs, and the list holds the quads of one mesh only.
std::vector<WorldQuad> collected(const TextMesh& mesh, const Camera& camera, TextSystem& text) {
  RenderContext context(camera, {400, 300}, text);
  mesh.collect(context);
  return context.quads();
}

// Compares floats by their bits, so even a difference in the last place counts. Fields are taken
// one by one because padding between them could hold stray bytes.
bool sameBits(const std::vector<WorldQuad>& a, const std::vector<WorldQuad>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::memcmp(a[i].corners, b[i].corners, sizeof a[i].corners) != 0 ||
        std::memcmp(a[i].uv, b[i].uv, sizeof a[i].uv) != 0 || a[i].texture != b[i].texture ||
        std::memcmp(&a[i].tint, &b[i].tint, sizeof a[i].tint) != 0)
      return false;
  return true;
}

TEST(TextMeshKept, EachChangeSinceTheLastFrameGivesTheQuadsOfAFreshMesh) {
  Log log(16, false);
  Scene scene(log);
  TextSystem text(log, makeSystemFontProvider());
  SceneObject& eye = scene.createObject("Eye");
  eye.setLocalPosition({0, 0, -10});
  const Camera& camera = eye.addComponent<Camera>();
  SceneObject& parent = scene.createObject("Parent");
  SceneObject& holder = scene.createObject("Holder", &parent);
  TextMesh& kept = holder.addComponent<TextMesh>();
  kept.text = "Vistora 24";

  struct Change {
    std::string what;
    std::function<void()> apply;
  };
  // The changes add up: each is applied to the scene the earlier ones left, starting with a step
  // that changes nothing.
  const std::vector<Change> changes{
      {"nothing", [] {}},
      {"the object moved",
       [&] {
         holder.setLocalPosition({1, 0.5f, 0});
       }},
      {"the parent turned",
       [&] {
         parent.setLocalEulerAngles({0, 0, 30});
       }},
      {"the parent scaled, the pixel size with it",
       [&] {
         parent.setLocalScale({1.5f, 1.5f, 1});
       }},
      {"another text", [&] { kept.text = "24 Vistora"; }},
      {"another colour",
       [&] {
         kept.color = {1, 0.5f, 0, 0.25f};
       }},
      {"a size that rounds to the same pixels", [&] { kept.characterSize = std::nextafter(kept.characterSize, 2.0f); }},
      {"moved to another parent", [&] { holder.setParent(nullptr); }},
  };
  // This call also gives the mesh its first quads to keep. Without a font, both lists would be
  // empty and each comparison below would pass without testing anything.
  ASSERT_FALSE(collected(kept, camera, text).empty()) << "no font drew the text";
  for (const Change& change : changes) {
    change.apply();
    // Collected before the fresh mesh exists, so the kept mesh meets the change alone.
    const std::vector<WorldQuad> fromKept = collected(kept, camera, text);
    // Sits on the same object and so has the same transform. Only properties that some change
    // touches are copied; a new change to another property needs its own line here.
    TextMesh& fresh = holder.addComponent<TextMesh>();
    fresh.text = kept.text;
    fresh.color = kept.color;
    fresh.characterSize = kept.characterSize;
    EXPECT_TRUE(sameBits(fromKept, collected(fresh, camera, text))) << change.what;
    // Removes the fresh mesh before the next change, so that meshes do not pile up on the object.
    holder.destroyComponent(fresh);
    scene.flushDestroyed();
  }
}

}  // namespace
