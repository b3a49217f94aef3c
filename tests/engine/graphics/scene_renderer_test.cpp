#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/post_effect.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/graphics/render_backend.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/scene/scene.h"
#include "engine/text/text_system.h"

using namespace engine;

namespace {

std::string rectText(IntRect r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// Writes down the commands it is given, draws nothing.
class RecordingBackend : public RenderBackend {
 public:
  explicit RecordingBackend(std::vector<std::string>& journal) : journal_(journal) {}
  void beginFrame(Image& picture, int width, int height) override {
    picture = Image(width, height);
    journal_.push_back("begin " + std::to_string(width) + "x" + std::to_string(height));
  }
  void clear(IntRect area, Color) override { journal_.push_back("clear " + rectText(area)); }
  void drawQuads(IntRect clip, std::span<const DrawQuad> quads) override {
    journal_.push_back("draw " + std::to_string(quads.size()) + " in " + rectText(clip));
  }
  void applyPostEffect(IntRect area, PostEffect&) override { journal_.push_back("effect " + rectText(area)); }
  void finishFrame() override { journal_.push_back("finish"); }

 private:
  std::vector<std::string>& journal_;
};

struct Switch : PostEffect {
  bool on = true;
  bool effectActive() const override { return on; }
  bool prepare() override { return on; }
  void applyToPixels(const ImageRegion&) const override {}
};

struct NoFonts : FontProvider {
  std::optional<FontFile> find(const FontRequest&) override { return std::nullopt; }
};

struct SceneRendererTest : ::testing::Test {
  Log log{16, false};
  Scene scene{log};
  TextSystem text{log, std::make_unique<NoFonts>()};
  std::vector<std::string> journal;
  SceneRenderer renderer{text, std::make_unique<RecordingBackend>(journal)};

  Camera& camera(const char* name, float depth, Rect viewport, std::uint32_t mask) {
    SceneObject& holder = scene.createObject(name);
    holder.setLocalPosition({0, 0, -10});
    Camera& c = holder.addComponent<Camera>();
    c.depth = depth;
    c.viewport = viewport;
    c.cullingMask = mask;
    return c;
  }
  void quadOnLayer(int layer) {
    SceneObject& quad = scene.createObject("Quad");
    quad.setLayer(layer);
    quad.addComponent<QuadRenderer>(makeMaterial());
  }
};

TEST_F(SceneRendererTest, CamerasHandTheBackendTheirCommandsInDepthOrder) {
  scene.setScreenSize({100, 200});
  quadOnLayer(0);
  quadOnLayer(0);
  quadOnLayer(5);
  Switch grade;
  Camera& window = camera("Window", 1, {0, 0.25f, 1, 0.5f}, 1u << 5);
  window.postEffect = &grade;
  Camera& main = camera("Main", 0, {0, 0, 1, 1}, 1u << 0);
  Camera& overlay = camera("Overlay", 2, {0, 0, 0.5f, 1}, 0);
  overlay.clearMode = ClearMode::Nothing;
  camera("Empty", 3, {0.5f, 0.5f, 0, 0.5f}, ~0u);

  Image picture;
  renderer.render(scene, picture, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"begin 100x200", "clear 0,0 100x200", "draw 2 in 0,0 100x200",
                                               "clear 0,50 100x100", "draw 1 in 0,50 100x100", "effect 0,50 100x100",
                                               "finish"}));
  EXPECT_EQ(picture.width, 100);
  EXPECT_EQ(picture.height, 200);

  journal.clear();
  grade.on = false;
  main.setEnabled(false);
  renderer.render(scene, picture, 2);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"begin 200x400", "clear 0,100 200x200", "draw 1 in 0,100 200x200", "finish"}));
}

// A post effect that says what state it is in.
struct StampedSwitch : Switch {
  std::uint64_t state = 1;
  std::optional<std::uint64_t> stateStamp() const override { return state; }
};

TEST_F(SceneRendererTest, AFrameEqualToTheLastIsKeptAndAnyChangeIsDrawn) {
  scene.setScreenSize({100, 200});
  SceneObject& quad = scene.createObject("Quad");
  MaterialPtr material = makeMaterial(std::make_shared<Texture>(Image(2, 2), nullptr, "pixels"));
  quad.addComponent<QuadRenderer>(material);
  StampedSwitch grade;
  camera("Main", 0, {0, 0, 1, 1}, ~0u).postEffect = &grade;
  Image picture, other;
  auto drawsAgain = [&](Image& target) {
    journal.clear();
    renderer.render(scene, target, 1);
    return !journal.empty();
  };
  EXPECT_TRUE(drawsAgain(picture));
  EXPECT_FALSE(drawsAgain(picture)) << "nothing changed";
  EXPECT_TRUE(drawsAgain(other)) << "another picture";
  EXPECT_TRUE(drawsAgain(picture)) << "the last frame went to the other picture";
  EXPECT_FALSE(drawsAgain(picture));
  quad.setLocalPosition({0.5f, 0, 0});
  EXPECT_TRUE(drawsAgain(picture)) << "a quad moved";
  material->mainTexture->replace(Image(2, 2));
  EXPECT_TRUE(drawsAgain(picture)) << "the texture's pixels were replaced";
  material->mainTexture = std::make_shared<Texture>(Image(2, 2), nullptr, "other pixels");
  EXPECT_TRUE(drawsAgain(picture)) << "another texture";
  grade.state = 2;
  EXPECT_TRUE(drawsAgain(picture)) << "the effect changed";
  EXPECT_FALSE(drawsAgain(picture));
  EXPECT_TRUE(drawsAgain(picture = Image())) << "the picture was emptied";

  Switch blind;  // an effect that cannot tell its state: every frame is drawn
  scene.find("Main")->getComponent<Camera>()->postEffect = &blind;
  EXPECT_TRUE(drawsAgain(picture));
  EXPECT_TRUE(drawsAgain(picture));
}

}  // namespace
