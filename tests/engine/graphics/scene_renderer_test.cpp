/*
 * Checks which commands a scene renderer sends to its backend, and that redrawing part of a frame
 * gives the same picture as drawing all of it. A recording backend turns calls into lines of a
 * journal, which most tests compare word for word; the last test uses the software backend and
 * compares bytes. Cameras pick quads by layer and culling mask, so the count in a draw line tells
 * whose quads were sent. The renderer compares a frame with the one before, so renders within a
 * test build on each other and must keep their order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/log.h"
#include "engine/core/thread_pool.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/post_effect.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/graphics/render_backend.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/graphics/software_render_backend.h"
#include "engine/graphics/text_mesh.h"
#include "engine/render/image_region.h"
#include "engine/render/particle_random.h"
#include "engine/scene/scene.h"
#include "engine/text/system_fonts.h"
#include "engine/text/text_system.h"
#include "tests/engine/render/raster_test_support.h"

using namespace engine;

namespace {

// Writes an area origin first, as in "0,50 100x100", the form the expected journals use.
std::string rectText(IntRect r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// Writes down the commands it is given, draws nothing.
class RecordingBackend : public RenderBackend {
 public:
  // The journal stays with the caller and must outlive the backend, which holds only a reference
  // to it.
  explicit RecordingBackend(std::vector<std::string>& journal) : journal_(journal) {}
  void beginFrame(Image& picture, int width, int height) override {
    // The picture gets its size although nothing is drawn, because a test checks it after the
    // render.
    picture = Image(width, height);
    journal_.push_back("begin " + std::to_string(width) + "x" + std::to_string(height));
  }
  void clear(IntRect area, Color) override { journal_.push_back("clear " + rectText(area)); }
  void drawQuads(IntRect clip, std::span<const DrawQuad> quads) override {
    journal_.push_back("draw " + std::to_string(quads.size()) + " in " + rectText(clip));
  }
  void applyPostEffect(IntRect area, PostEffect&) override { journal_.push_back("effect " + rectText(area)); }
  void flush() override { journal_.push_back("flush"); }
  void finishFrame() override { journal_.push_back("finish"); }

 private:
  std::vector<std::string>& journal_;
};

// One flag answers both questions, so a test can turn the effect off between frames while the
// camera still points to it. It gives no state stamp of its own, so a frame under it cannot be
// recognised as equal to the last.
struct Switch : PostEffect {
  bool on = true;
  bool effectActive() const override { return on; }
  bool prepare() override { return on; }
  void applyToPixels(const ImageRegion&) const override {}
};

// Finds no font on purpose: tests on this fixture then do not depend on what is installed.
struct NoFonts : FontProvider {
  std::optional<FontFile> find(const FontRequest&) override { return std::nullopt; }
};

// Members are built from top to bottom and destroyed in reverse, so their order matters: the log
// comes before the scene and text system that take it, and the journal before the renderer whose
// backend writes to it.
struct SceneRendererTest : ::testing::Test {
  Log log{16, false};
  Scene scene{log};
  TextSystem text{log, std::make_unique<NoFonts>()};
  std::vector<std::string> journal;
  SceneRenderer renderer{text, std::make_unique<RecordingBackend>(journal)};

  // Stands the camera at z = -10, clear of quads near z = 0. The viewport is given in fractions of
  // the screen: {0, 0.25, 1, 0.5} on 100x200 becomes the area 0,50 100x100.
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
  // This camera is created before the main one but has the greater depth, so the journal shows
  // sorting by depth and not by creation.
  Camera& window = camera("Window", 1, {0, 0.25f, 1, 0.5f}, 1u << 5);
  window.postEffect = &grade;
  Camera& main = camera("Main", 0, {0, 0, 1, 1}, 1u << 0);
  // A mask of 0 matches no layer, and without a clear nothing is left to send: this camera must
  // not appear in the journal.
  Camera& overlay = camera("Overlay", 2, {0, 0, 0.5f, 1}, 0);
  overlay.clearMode = ClearMode::Nothing;
  // Its mask sees all layers, but a viewport of zero width has no pixels, so it sends nothing
  // either.
  camera("Empty", 3, {0.5f, 0.5f, 0, 0.5f}, ~0u);

  Image picture;
  renderer.render(scene, picture, 1);
  // A new picture is drawn whole, so the first camera starts before the next is recorded.
  EXPECT_EQ(journal, (std::vector<std::string>{"begin 100x200", "clear 0,0 100x200", "draw 2 in 0,0 100x200", "flush",
                                               "clear 0,50 100x100", "draw 1 in 0,50 100x100", "effect 0,50 100x100",
                                               "finish"}));
  EXPECT_EQ(picture.width, 100);
  EXPECT_EQ(picture.height, 200);

  // With the main camera off, the window comes first and is the one followed by a flush. Scale 2
  // doubles its area from 0,50 100x100 to 0,100 200x200, and the inactive effect sends no command.
  journal.clear();
  grade.on = false;
  main.setEnabled(false);
  renderer.render(scene, picture, 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"begin 200x400", "clear 0,100 200x200", "draw 1 in 0,100 200x200",
                                               "flush", "finish"}));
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
  // A render that keeps the last frame sends nothing, not even a begin, so an empty journal means
  // the picture was left as it was.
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
  // The new pixels are made the same way and have the same size as the old, and the material keeps
  // its texture object. The replacement alone has to count as a change.
  material->mainTexture->replace(Image(2, 2));
  EXPECT_TRUE(drawsAgain(picture)) << "the texture's pixels were replaced";
  material->mainTexture = std::make_shared<Texture>(Image(2, 2), nullptr, "other pixels");
  EXPECT_TRUE(drawsAgain(picture)) << "another texture";
  grade.state = 2;
  EXPECT_TRUE(drawsAgain(picture)) << "the effect changed";
  EXPECT_FALSE(drawsAgain(picture));
  // The assignment runs first and yields the same Image object, now without pixels. An unchanged
  // scene is not enough to skip the draw if the picture no longer holds the frame.
  EXPECT_TRUE(drawsAgain(picture = Image())) << "the picture was emptied";

  Switch blind;  // an effect that cannot tell its state: every frame is drawn
  scene.find("Main")->getComponent<Camera>()->postEffect = &blind;
  EXPECT_TRUE(drawsAgain(picture));
  EXPECT_TRUE(drawsAgain(picture));
}

TEST_F(SceneRendererTest, AFrameChangedInPartIsDrawnOnTheRowsThatChangedOnly) {
  // 20 pixels a unit: the low quad covers rows 30 to 50, the high one 150 to 170.
  scene.setScreenSize({100, 200});
  SceneObject& low = scene.createObject("Low");
  // Rows count from the bottom, and the view is 10 units high with y = -5 at row 0. A quad of side
  // 1 centred on y = -3 starts at (-3.5 + 5) * 20 = 30 and ends at 50.
  low.setLocalPosition({0, -3, 0});
  MaterialPtr lowLook = makeMaterial();
  low.addComponent<QuadRenderer>(lowLook);
  SceneObject& high = scene.createObject("High");
  high.setLocalPosition({1, 3, 0});
  MaterialPtr highLook = makeMaterial(std::make_shared<Texture>(Image(2, 2), nullptr, "pixels"));
  high.addComponent<QuadRenderer>(highLook);
  StampedSwitch grade;
  Camera& main = camera("Main", 0, {0, 0, 1, 1}, ~0u);
  main.postEffect = &grade;
  Image picture;
  renderer.render(scene, picture, 1);

  // Expected journal for a redraw of full-width rows. Both quads are sent even when the area
  // touches just one of them; the clip does the cutting.
  auto rows = [](int first, int count) {
    const std::string area = rectText({0, first, 100, count});
    return std::vector<std::string>{"begin 100x200", "clear " + area, "draw 2 in " + area, "effect " + area, "finish"};
  };
  const struct {
    const char* change;
    std::function<void()> make;
    std::vector<std::string> asked;
  } cases[] = {
      {"the low quad moved up half its side: where it was and where it is",
       [&] {
         // The quad now covers rows 40 to 60. Together with its old rows 30 to 50 that makes 30 to
         // 60, since the place it left must be redrawn too.
         low.setLocalPosition({0, -2.5f, 0});
       },
       rows(30, 30)},
      {"the high quad's pixels were replaced", [&] { highLook->mainTexture->replace(Image(2, 2)); }, rows(150, 20)},
      {"both quads changed: the rows from the lowest to the highest",
       [&] {
         // The low quad still lies on rows 40 to 60 from the first case and the high one on 150 to
         // 170. They are joined into a single band of 130 rows, unchanged rows between them
         // included.
         lowLook->color = Color{1, 0, 0, 1};
         highLook->color = Color{0, 1, 0, 1};
       },
       rows(40, 130)},
      {"the effect changed: all of its viewport", [&] { grade.state = 2; }, rows(0, 200)},
      {"the background changed",
       [&] {
         main.background = Color{0, 0, 1, 1};
       },
       rows(0, 200)},
      {"a quad went away",
       [&] { high.setActive(false); },
       {"begin 100x200", "clear 0,0 100x200", "draw 1 in 0,0 100x200", "effect 0,0 100x200", "finish"}},
  };
  // The cases share one scene and one picture, so each is compared with the frame the case before
  // it left. Reordering them would change the expected rows.
  for (const auto& c : cases) {
    c.make();
    journal.clear();
    renderer.render(scene, picture, 1);
    EXPECT_EQ(journal, c.asked) << c.change;
  }
}

TEST_F(SceneRendererTest, TheFirstCamerasStartOnceTheyShowTheFrameWillBeDrawn) {
  // 20 pixels a unit: the back camera's quad covers rows 30 to 50, the front one's 150 to 170.
  scene.setScreenSize({100, 200});
  SceneObject& low = scene.createObject("Low");
  low.setLocalPosition({0, -3, 0});
  low.addComponent<QuadRenderer>(makeMaterial());
  SceneObject& high = scene.createObject("High");
  high.setLayer(1);
  high.setLocalPosition({1, 3, 0});
  MaterialPtr highLook = makeMaterial();
  high.addComponent<QuadRenderer>(highLook);
  camera("Back", 0, {0, 0, 1, 1}, 1u << 0);
  camera("Front", 1, {0, 0, 1, 1}, 1u << 1).clearMode = ClearMode::Nothing;
  Image picture;
  // Draws the frame that the first case is compared with; without it that case would be drawn
  // whole.
  renderer.render(scene, picture, 1);

  const struct {
    const char* change;
    std::function<void()> make;
    std::vector<std::string> asked;
  } cases[] = {
      {"nothing", [] {}, {}},
      {"the front quad changed: the back camera waits until the frame is known to differ",
       [&] {
         highLook->color = Color{0, 1, 0, 1};
       },
       {"begin 100x200", "clear 0,150 100x20", "draw 1 in 0,150 100x20", "draw 1 in 0,150 100x20", "finish"}},
      {"both changed: the back camera starts on its own rows, and is drawn on the front's after it",
       [&] {
         // The back camera differs on rows 30 to 60 and starts there, followed by a flush. The
         // front quad then widens the band to 30 to 170, so the back camera still owes rows 60 to
         // 170, which is 110, and the front one draws all 140 at once.
         low.setLocalPosition({0, -2.5f, 0});
         highLook->color = Color{0, 0, 1, 1};
       },
       {"begin 100x200", "clear 0,30 100x30", "draw 1 in 0,30 100x30", "flush", "clear 0,60 100x110",
        "draw 1 in 0,60 100x110", "draw 1 in 0,30 100x140", "finish"}},
  };
  for (const auto& c : cases) {
    c.make();
    journal.clear();
    renderer.render(scene, picture, 1);
    EXPECT_EQ(journal, c.asked) << c.change;
  }
}

TEST(SceneRendererGlyphs, GlyphsNewWhileTheFirstCamerasDrawWaitUntilTheyAreDone) {
  if (!makeSystemFontProvider()->find({TextSystem::kFallbackFamily, ""}))
    GTEST_SKIP() << "DejaVu Sans is not installed (Debian: fonts-dejavu-core)";
  Log log{16, false};
  Scene scene{log};
  scene.setScreenSize({100, 200});
  TextSystem text{log, makeSystemFontProvider()};
  std::vector<std::string> journal;
  SceneRenderer renderer{text, std::make_unique<RecordingBackend>(journal)};
  // The depth doubles as layer number and mask bit, so the first camera sees only the label "A"
  // and the second only "BC".
  for (float depth : {0.0f, 1.0f}) {
    SceneObject& holder = scene.createObject("Camera");
    holder.setLocalPosition({0, 0, -10});
    Camera& camera = holder.addComponent<Camera>();
    camera.depth = depth;
    camera.cullingMask = 1u << int(depth);
    camera.clearMode = ClearMode::Nothing;
    SceneObject& label = scene.createObject("Label");
    label.setLayer(int(depth));
    label.addComponent<TextMesh>().text = depth == 0 ? "A" : "BC";  // glyphs of one size, on one atlas page
  }
  Image picture;
  // One render gives two begin and finish pairs. "A" is already being drawn when the second camera
  // asks for new glyphs, so that frame is finished first. The second pass draws the two quads of
  // "BC" and does not repeat "A".
  renderer.render(scene, picture, 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"begin 100x200", "draw 1 in 0,0 100x200", "flush", "finish",
                                               "begin 100x200", "draw 2 in 0,0 100x200", "finish"}));
  EXPECT_FALSE(text.glyphsWaiting());
}

// A pixel-wise effect in a known state that changes every channel.
struct StampedScramble : StampedSwitch {
  // The state goes into the bytes as well as the stamp, so a new state really changes the picture.
  // Sums wrap at 256: with state 1, a byte of 100 gives 518, stored as 6, and a second run would
  // turn that into 48.
  void applyToPixels(const ImageRegion& pixels) const override {
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width * 4; ++x)
        pixels.row(y)[x] = static_cast<std::uint8_t>(pixels.row(y)[x] * 5 + 17 + state);
  }
};

TEST_F(SceneRendererTest, AFrameDrawnOnTheRowsThatChangedHasTheBytesOfOneDrawnWhole) {
  scene.setScreenSize({120, 160});
  camera("Main", 0, {0, 0, 1, 1}, 1u << 0).background = Color{0.2f, 0.3f, 0.4f, 1};
  StampedScramble scramble;
  Camera& window = camera("Window", 1, {0.1f, 0.2f, 0.7f, 0.5f}, 1u << 1);
  window.clearMode = ClearMode::Nothing;  // over what the main camera drew
  // The effect works on pixels of the main camera. If rows were redrawn without putting those back
  // first, the effect would run on its own result.
  window.postEffect = &scramble;
  // The fixed seed makes the scene and its changes the same on each run.
  ParticleRandom random(7);
  std::vector<SceneObject*> quads;
  std::vector<MaterialPtr> looks;
  for (int i = 0; i < 12; ++i) {
    SceneObject& quad = scene.createObject("Quad");
    // Even quads go to the main camera and odd ones to the window, six each.
    quad.setLayer(i % 2);
    looks.push_back(makeMaterial(test::noiseTexture(9 + i, 7, i), Color{1, 1, 1, random.between(0.3f, 1)}));
    looks.back()->filter = i % 3 ? SampleFilter::Bilinear : SampleFilter::Nearest;
    quad.addComponent<QuadRenderer>(looks.back());
    quads.push_back(&quad);
  }
  auto place = [&](SceneObject& quad) {
    quad.setLocalPosition({random.between(-5, 5), random.between(-5, 5), random.between(-1, 1)});
    quad.setLocalEulerAngles({0, 0, random.between(0, 360)});
    quad.setLocalScale({random.between(0.5f, 4), random.between(0.5f, 4), 1});
  };
  for (SceneObject* quad : quads) place(*quad);

  // The main camera's part starts before the window is recorded, on one thread and on several.
  for (int threads : {1, 3, 8}) {
    ThreadPool pool(threads);
    SceneRenderer kept(text, std::make_unique<SoftwareRenderBackend>(log, pool));
    Image picture;
    for (int frame = 0; frame < 40; ++frame) {
      // The upper bound stays below 12, so cutting off the fraction gives a valid index from 0 to
      // 11.
      const int pick = static_cast<int>(random.between(0, 11.99f));
      switch (frame % 5) {
        case 0: place(*quads[pick]); break;
        case 1: looks[pick]->mainTexture->replace(test::noiseTexture(9 + pick, 7, 100 + frame)->image()); break;
        case 2: looks[pick]->color.a = random.between(0.2f, 1); break;
        // This case comes at frames 3, 8, 13 and so on, alternately odd and even, so the state
        // flips between 1 and 3 from one visit to the next.
        case 3: scramble.state = frame % 2 ? 1 : 3; break;
        case 4: break;  // nothing
      }
      kept.render(scene, picture, 1);
      // A new renderer has no earlier frame to compare with and draws everything, which makes it
      // the reference for the one kept over 40 frames.
      SceneRenderer whole(text, std::make_unique<SoftwareRenderBackend>(log, pool));
      Image reference;
      whole.render(scene, reference, 1);
      // Stops at the first difference, since later frames build on the same picture.
      ASSERT_EQ(picture.rgba, reference.rgba) << "frame " << frame << ", " << threads << " threads";
    }
  }
}

}  // namespace
