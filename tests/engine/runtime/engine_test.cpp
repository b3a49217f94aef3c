/*
 * Steps a whole engine frame by frame and checks what can be seen from outside: the order of
 * callbacks, the framebuffer, screenshot files and log lines. Probe records its callbacks as text,
 * so one comparison covers both their order and their number. RenderedScene adds a camera and a
 * red quad whose position in pixels can be worked out by hand. Requests such as messages, pointer
 * presses and screenshots are made between frames and take effect in the next one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/image_decoder.h"
#include "engine/devices/input_state.h"
#include "engine/devices/native_message_queue.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/post_effect.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/raycast.h"
#include "engine/platform/file_system.h"
#include "engine/platform/preferences.h"
#include "engine/render/image_region.h"
#include "tests/engine/runtime/engine_fixture.h"

using namespace engine;
using engine::testing::EngineFixture;

namespace {

// Notes what it sees of the frame, for order checks.
class Probe : public Component {
 public:
  ENGINE_COMPONENT(Probe)
  std::vector<std::string> seen;

  void Answer(const std::string& text) { seen.push_back("message " + text); }
  const MessageTable* messages() const override {
    // Built on the first call and shared by all probes. It maps the text name carried by a native
    // message to the method that handles it.
    static const MessageTable table = MessageTable::of<Probe>().on("Answer", &Probe::Answer).build();
    return &table;
  }
  // Never finishes: it sleeps until the end of a frame, notes it and waits for the next one.
  Routine endOfFrame() {
    for (;;) {
      co_await EndOfFrame{};
      seen.push_back("end-of-frame");
    }
  }

 protected:
  void start() override { startRoutine(endOfFrame()); }
  void update() override { seen.push_back(engine().input().pointerDown() ? "update pointer-down" : "update"); }
  void onPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

TEST_F(EngineFixture, FrameDeliversInputAndNativeMessagesBeforeUpdates) {
  SceneObject& hub = scene().createObject("Komunikacija");
  Probe& probe = hub.addComponent<Probe>();
  frames(1);
  // The frame before this lets start() run and the routine reach its first wait. Its entries are
  // dropped so that the comparison sees just one frame.
  probe.seen.clear();

  engine->nativeMessages().post({"Komunikacija", "Answer", "granted"});
  // A message without a receiver must not disturb the one before it; it only leaves a log line.
  engine->nativeMessages().post({"Nobody", "Answer", "lost"});
  engine->input().pressPointer(5, 5);
  frames(1);
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"message granted", "update pointer-down", "end-of-frame"}));
  EXPECT_TRUE(engine->log().contains("native message Answer for Nobody: no such active object"));
}

TEST_F(EngineFixture, NothingRunsInTheBackground) {
  Probe& probe = scene().createObject("P").addComponent<Probe>();
  frames(2);
  double time = engine->time();
  probe.seen.clear();
  engine->setPaused(true);
  frames(5);
  engine->setPaused(false);
  // Five steps while paused add no update and no end-of-frame entry, and the engine's time stands
  // still as well.
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_DOUBLE_EQ(engine->time(), time);
}

// The engine's own test scene: a camera, a red quad on a blue background.
struct RenderedScene : EngineFixture {
  Camera* camera = nullptr;
  SceneObject* quad = nullptr;
  RenderedScene() {
    SceneObject& cam = scene().createObject("Main Camera");
    cam.setLocalPosition({0, 0, -10});
    camera = &cam.addComponent<Camera>();
    camera->background = {0, 0, 1, 1};
    quad = &scene().createObject("Quad");
    quad->setLocalScale({2, 2, 1});
    quad->addComponent<QuadRenderer>(makeMaterial({}, {1, 0, 0, 1}));
    // The collider's 1x1 size is scaled by the object like the picture, so the area that can be
    // hit matches the visible 2x2 square.
    quad->addComponent<BoxCollider>(Vec3{1, 1, 0});
  }
  // Images store the top row first, while the tests count from the bottom as screen points do.
  const std::uint8_t* pixelAt(const Image& image, int x, int yFromBottom) {
    return image.pixel(x, image.height - 1 - yFromBottom);
  }
};

TEST_F(RenderedScene, RendersCamerasIntoTheFramebuffer) {
  frames(1);
  const Image& fb = engine->framebuffer();
  ASSERT_EQ(fb.width, 108);
  ASSERT_EQ(fb.height, 192);
  // Half-height 5 over 192 px: the 2-unit quad is 76.8 px tall, centred.
  EXPECT_EQ(pixelAt(fb, 54, 96)[0], 255);
  EXPECT_EQ(pixelAt(fb, 54, 96)[2], 0);
  EXPECT_EQ(pixelAt(fb, 2, 2)[2], 255);
  // One unit is 192 / 10 = 19.2 pixels, so the quad reaches from 57.6 to 134.4 and row 136 is
  // already background.
  EXPECT_EQ(pixelAt(fb, 54, 96 + 40)[2], 255) << "above the quad";
}

TEST_F(RenderedScene, TapRayThroughTheCameraHitsTheCollider) {
  Ray ray = camera->screenPointToRay({54, 96});
  auto hit = raycast(scene(), ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, quad);
  // Row 150 is 54 pixels above the centre, about 2.8 units, while the quad ends at 1.
  EXPECT_FALSE(raycast(scene(), camera->screenPointToRay({54, 150})));
}

TEST_F(RenderedScene, ScreenshotIsWrittenAfterTheFrameAndSuperSampled) {
  std::string plain = (dataDir / "shot.png").string(), big = (dataDir / "shot2.png").string();
  engine->captureScreenshot(plain);
  engine->captureScreenshot(big, 2);
  EXPECT_FALSE(std::filesystem::exists(plain)) << "written after the next frame";
  frames(1);
  // Both requests were made before the same frame and both must be served. The scale multiplies
  // the picture's size, giving 216x384 for the second, so the quad's centre moves to scaled
  // coordinates.
  for (auto [path, scale] : {std::pair{plain, 1}, std::pair{big, 2}}) {
    auto bytes = engine->files().readFile(path);
    ASSERT_TRUE(bytes) << path;
    auto image =
        decodeImage({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, path, engine->log());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 108 * scale);
    EXPECT_EQ(image->height, 192 * scale);
    EXPECT_EQ(pixelAt(*image, 54 * scale, 96 * scale)[0], 255);
  }
}

TEST_F(RenderedScene, ScreenshotToAnUnwritablePlaceIsLoggedNotFatal) {
  engine->captureScreenshot("/nonexistent-folder/shot.png");
  // The second frame shows that the engine goes on after the failed write.
  frames(2);
  EXPECT_TRUE(engine->log().contains("screenshot not written: /nonexistent-folder/shot.png"));
}

TEST_F(RenderedScene, PostEffectRunsOverItsCamerasViewportOnly) {
  struct Invert : PostEffect {
    bool effectActive() const override { return true; }
    bool prepare() override { return true; }
    void applyToPixels(const ImageRegion& region) const override {
      // Fills just the green byte, which neither the red quad nor the blue background uses, so any
      // green in the picture comes from the effect.
      for (int y = 0; y < region.height; ++y)
        for (int x = 0; x < region.width; ++x) region.row(y)[x * 4 + 1] = 255;
    }
  } greenify;
  // Half of 108 columns is 54, so column 10 lies inside the viewport and column 100 outside.
  camera->viewport = {0, 0, 0.5f, 1};
  camera->postEffect = &greenify;
  frames(1);
  const Image& fb = engine->framebuffer();
  EXPECT_EQ(pixelAt(fb, 10, 10)[1], 255);
  EXPECT_EQ(pixelAt(fb, 100, 10)[1], 0) << "outside the viewport";
  // The effect is a local of this test and the camera lives on until the fixture is torn down, so
  // the pointer is taken back first.
  camera->postEffect = nullptr;
}

}  // namespace

namespace {

TEST_F(EngineFixture, MissingDataFolderFailsSavesWithALogLineAndRunsOn) {
  // Takes the folder away from a running engine, so the save below has nowhere to write.
  std::filesystem::remove_all(dataDir);
  engine->preferences().setInt("sound_on", 1);
  EXPECT_FALSE(engine->preferences().save());
  EXPECT_EQ(engine->preferences().getInt("sound_on"), 1) << "values stay in memory";
  EXPECT_FALSE(engine->log().recent().empty());
  frames(3);
}

}  // namespace
