/*
 * Runs a DesktopSession against a real X display and compares what the X server shows with what
 * the engine drew. The suite opens one display for its tests, while each test gets its own
 * session, data folder and event record. Input goes in as pushed SDL events; nextFrame() hands
 * them to the session and then runs one frame, after which a test looks at the engine's input, the
 * recorded scene events or the window's pixels. Tests that need other options drop the session
 * from SetUp and open a second one.
 */
#include "hosts/desktop/desktop_session.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "../temporary_folder.h"
#include "engine/devices/input_state.h"
#include "engine/runtime/engine.h"
#include "test_display.h"
#include "test_scene.h"
#include "window_reader.h"

namespace hosts {
namespace {

class DesktopSessionTest : public ::testing::Test {
 protected:
  // The display comes first because opening it may set DISPLAY, which SDL reads when its video
  // starts.
  static void SetUpTestSuite() {
    display_ = testing::TestDisplay::open(whyNot_);
    // Tests make no sound and leave the sound server alone.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The hint only counts if it is set before SDL's video starts. The pictures are read back from
    // the X server, so the window must be an X11 one even in a Wayland session.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // The X pointer starts in the middle of the screen, where the window
    // opens; its real motion events would mix with the test's own.
    if (display_ && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) SDL_WarpMouseGlobal(0, 0);
  }
  static void TearDownTestSuite() {
    // SDL lets go of its X connection before the display is reset, as that may stop the server at
    // the other end.
    SDL_Quit();
    display_.reset();
  }

  void SetUp() override {
    // Skipping in SetUp also keeps the test's body from running, so no test meets a null session_
    // for want of a display.
    if (!display_) GTEST_SKIP() << whyNot_;
    session_ = open(options_);
    ASSERT_TRUE(session_);
  }

  // Opens a session and fills its scene before any frame runs. A failure is recorded with its
  // reason and comes back as null, since ASSERT macros cannot be used in a function that returns a
  // value; callers must therefore assert on the result.
  std::unique_ptr<DesktopSession> open(const ProgramOptions& options, int quitAfterUpdates = 0) {
    DesktopFailure failure;
    auto session = DesktopSession::create({options, folder_.path(), {}}, failure);
    if (!session) {
      ADD_FAILURE() << failure.reason;
      return nullptr;
    }
    session->engine().log().setEchoToStderr(false);
    testing::buildStillScene(session->engine(), events_, quitAfterUpdates);
    return session;
  }

  Uint32 windowId() { return session_->window().id(); }

  // How many colour channels differ between the window's picture and the
  // engine's; every one when their sizes differ.
  static int differingChannels(const engine::Image& shot, const engine::Image& frame) {
    // A size mismatch must not pass for a match: for a 540x960 frame this gives 540 * 960 * 3 =
    // 1555200 differences.
    if (shot.width != frame.width || shot.height != frame.height) return frame.width * frame.height * 3;
    int differing = 0;
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x)
        for (int c = 0; c < 3; ++c) differing += shot.pixel(x, y)[c] != frame.pixel(x, y)[c];
    return differing;
  }

  // The event is taken by value and SDL copies it into its queue, so a test can change its own
  // event and push it again. A failed assert here ends only this helper, though the test still
  // counts as failed.
  void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId();
    event.window.event = id;
    push(event);
  }

  // The frame that follows the events pushed so far.
  void nextFrame() {
    // Events go in before the frame runs, so that same frame already sees them. The step is a
    // fixed 1/60 s, independent of how long the test takes.
    session_->takeWaitingEvents();
    session_->runFrame(1.0 / 60);
  }

  static inline std::unique_ptr<testing::TestDisplay> display_;
  static inline std::string whyNot_;
  testing::TemporaryFolder folder_;
  ProgramOptions options_;
  testing::SceneEvents events_;
  // Declared last and so destroyed first: the scene's recorder writes to events_ through a
  // reference while the session shuts down.
  std::unique_ptr<DesktopSession> session_;
};

TEST_F(DesktopSessionTest, OpensAPhoneSizedWindowThatShowsTheEnginesPicture) {
  EXPECT_EQ(session_->window().windowSize(), (PixelSize{540, 960}));
  EXPECT_EQ(session_->engine().screenSize(), (engine::Vec2{540, 960}));
  nextFrame();
  nextFrame();

  auto shot = testing::readWindowFromXServer(session_->window().sdlWindow());
  ASSERT_TRUE(shot);
  EXPECT_EQ(differingChannels(*shot, session_->engine().framebuffer()), 0)
      << "in " << session_->window().presenterName();
  // The red square is in the top left quarter, the blue one bottom left.
  EXPECT_EQ(shot->pixel(170, 240)[0], 255);
  // The scene is ten units high, so a unit is 96 pixels here. The blue square's centre (-1.2,
  // -2.5) lands at x = 270 - 115 = 155, y = 480 + 240 = 720, and it reaches 96 pixels to each
  // side, which puts x = 170 well inside.
  EXPECT_EQ(shot->pixel(170, 720)[2], 255);
}

TEST_F(DesktopSessionTest, AFrameDrawnInPartReachesTheWindowWhole) {
  nextFrame();
  engine::SceneObject* square = session_->engine().scene().find("square0");
  ASSERT_TRUE(square);
  // The square moves down from 2.5 in steps of one unit but is two units high, so old and new
  // places overlap. Pixels left over from the old place would show up as differences, and the
  // second step starts from a window that was itself updated by such a move.
  for (float y : {1.5f, 0.5f}) {
    square->setLocalPosition({-1.2f, y, 0});
    nextFrame();
    auto shot = testing::readWindowFromXServer(session_->window().sdlWindow());
    ASSERT_TRUE(shot);
    EXPECT_EQ(differingChannels(*shot, session_->engine().framebuffer()), 0) << "the red square at " << y;
  }
}

TEST_F(DesktopSessionTest, AResizedWindowShowsThePictureAsLargeAsFitsBetweenBlackBars) {
  nextFrame();
  const struct {
    PixelSize window;
    int x, y, scale;  // where the picture's top left lands, and its size: 1 / scale
    // The picture is 540x960. In a 1080x960 window it keeps its size and leaves (1080 - 540) / 2 =
    // 270 pixels on each side; in 270x480 it is halved and fills the window.
    const char* what;
  } sizes[] = {{{1080, 960}, 270, 0, 1, "wider: bars left and right"}, {{270, 480}, 0, 0, 2, "half as large"}};
  for (const auto& size : sizes) {
    // All of it on the test display, where the X server can read it back.
    SDL_SetWindowPosition(session_->window().sdlWindow(), 0, 0);
    SDL_SetWindowSize(session_->window().sdlWindow(), size.window.width, size.window.height);
    // A resize takes effect only once the X server has answered and its events were taken, so this
    // polls for up to 200 * 10 ms = 2 s. If the size never arrives, the width check below fails.
    for (int wait = 0; wait < 200 && session_->window().windowSize() != size.window; ++wait) {
      SDL_Delay(10);
      session_->takeWaitingEvents();
    }
    nextFrame();  // the same picture: shown again by the resize alone
    auto shot = testing::readWindowFromXServer(session_->window().sdlWindow());
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, size.window.width) << size.what;
    // The same points of the picture as in the unscaled window: red (170, 240) is looked up at
    // (440, 240) in the wide window and at (85, 120) in the small one.
    const std::uint8_t* red = shot->pixel(size.x + 170 / size.scale, size.y + 240 / size.scale);
    const std::uint8_t* blue = shot->pixel(size.x + 170 / size.scale, size.y + 720 / size.scale);
    EXPECT_EQ((std::vector<int>{red[0], red[1], red[2]}), (std::vector<int>{255, 0, 0})) << size.what;
    EXPECT_EQ((std::vector<int>{blue[0], blue[1], blue[2]}), (std::vector<int>{0, 0, 255})) << size.what;
    // Only the wide window has bars. The sample is taken at x = 135, halfway across the left one;
    // the scene's background is not quite black, so it would not add up to 0.
    if (size.x > 0) {
      EXPECT_EQ(shot->pixel(size.x / 2, 480)[0] + shot->pixel(size.x / 2, 480)[1], 0) << "a bar";
    }
  }
}

TEST_F(DesktopSessionTest, AChosenSizeIsTheWindowsAndTheScreensSize) {
  // The session from SetUp goes first, so that two sessions never exist side by side.
  session_.reset();
  options_.screenWidth = 300;
  options_.screenHeight = 200;
  options_.screenGiven = true;
  session_ = open(options_);
  ASSERT_TRUE(session_);
  EXPECT_EQ(session_->window().windowSize(), (PixelSize{300, 200}));
  EXPECT_EQ(session_->engine().screenSize(), (engine::Vec2{300, 200}));
}

TEST_F(DesktopSessionTest, FullscreenFillsTheDisplayWithoutAWindowManager) {
  session_.reset();
  options_.fullscreen = true;
  session_ = open(options_);
  ASSERT_TRUE(session_);
  SDL_Rect display{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
  EXPECT_EQ(session_->window().windowSize(), (PixelSize{display.w, display.h}));
  EXPECT_EQ(session_->engine().screenSize(), (engine::Vec2{float(display.w), float(display.h)}));
  // Starting from -1 keeps a call that writes nothing from looking like a window at (0, 0).
  int x = -1, y = -1;
  SDL_GetWindowPosition(session_->window().sdlWindow(), &x, &y);
  EXPECT_EQ(x, display.x);
  EXPECT_EQ(y, display.y);
  nextFrame();
  auto shot = testing::readWindowFromXServer(session_->window().sdlWindow());
  ASSERT_TRUE(shot);
  EXPECT_EQ(differingChannels(*shot, session_->engine().framebuffer()), 0);
}

TEST_F(DesktopSessionTest, MouseFingersAndKeysReachTheEngine) {
  engine::InputState& input = session_->engine().input();
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.windowID = windowId();
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = 100;
  event.button.y = 900;
  push(event);
  nextFrame();
  EXPECT_TRUE(input.pointerDown());
  // The pointer is the middle of the pixel, counted from the bottom: 100 + 0.5 across and 960 -
  // 900.5 = 59.5 up.
  EXPECT_EQ(input.pointerPosition(), (engine::Vec2{100.5f, 59.5f}));
  event.type = SDL_MOUSEBUTTONUP;
  push(event);
  nextFrame();
  EXPECT_TRUE(input.pointerUp());

  SDL_Event touch{};
  touch.tfinger.touchId = 3;
  touch.tfinger.fingerId = 777;
  touch.tfinger.x = 0.5f;
  touch.tfinger.y = 0.25f;
  touch.type = SDL_FINGERDOWN;
  push(touch);
  nextFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).id, 0);
  // Finger positions are fractions of the window from its top left: 0.5 * 540 = 270 and (1 - 0.25)
  // * 960 = 720. No half pixel is added, unlike for the mouse.
  EXPECT_EQ(input.touch(0).position, (engine::Vec2{270, 720}));
  EXPECT_TRUE(input.pointerDown()) << "touch 0 is the pointer too";
  touch.type = SDL_FINGERMOTION;
  touch.tfinger.y = 0.5f;
  push(touch);
  nextFrame();
  EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Moved);
  EXPECT_EQ(input.pointerPosition(), (engine::Vec2{270, 480}));
  touch.type = SDL_FINGERUP;
  push(touch);
  nextFrame();
  EXPECT_EQ(input.touch(0).phase, engine::TouchPhase::Ended);
  EXPECT_TRUE(input.pointerUp());

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = windowId();
  key.key.keysym.sym = SDLK_AC_BACK;
  push(key);
  key.type = SDL_KEYUP;
  push(key);
  // Press and release were both queued before this frame, and a tap that short must still show
  // both in it.
  nextFrame();
  EXPECT_TRUE(input.keyDown("back"));
  EXPECT_TRUE(input.keyUp("back"));
}

TEST_F(DesktopSessionTest, MinimisingOrLosingFocusPausesTheAppAndRestoringResumesIt) {
  nextFrame();
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  // Taking the events is enough to pause or resume; no frame has to run in between.
  session_->takeWaitingEvents();
  EXPECT_TRUE(session_->engine().paused());
  pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  session_->takeWaitingEvents();
  EXPECT_FALSE(session_->engine().paused());
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  session_->takeWaitingEvents();
  EXPECT_TRUE(session_->engine().paused());
  int updates = events_.updates;
  session_->runFrame(1.0 / 60);
  EXPECT_EQ(events_.updates, updates) << "nothing runs in the background";

  // In the background a press still counts, hovering does not.
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.windowID = windowId();
  mouse.button.button = SDL_BUTTON_LEFT;
  mouse.button.x = 10;
  mouse.button.y = 10;
  push(mouse);
  // Button and motion events keep windowID at the same place in the SDL_Event union, so it stays
  // valid when the type changes.
  mouse.type = SDL_MOUSEMOTION;
  mouse.motion.x = 300;
  mouse.motion.y = 300;
  push(mouse);
  pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  nextFrame();
  EXPECT_FALSE(session_->engine().paused());
  // Minimise, restore, focus lost, restore: each change reaches the components once.
  EXPECT_EQ(events_.pauses, (std::vector<bool>{true, false, true, false}));
  EXPECT_TRUE(session_->engine().input().pointerDown());
  // The press at (10, 10) gives (10.5, 960 - 10.5). Had the motion to (300, 300) counted, the
  // pointer would be at (300.5, 659.5).
  EXPECT_EQ(session_->engine().input().pointerPosition(), (engine::Vec2{10.5f, 949.5f}));
}

TEST_F(DesktopSessionTest, ClosingTheWindowShutsTheSceneDown) {
  nextFrame();
  EXPECT_FALSE(session_->finished());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  session_->run();  // returns at once: the window is closed
  EXPECT_TRUE(session_->finished());
  // Leaving the loop does not take the scene down; destroying the session does, and events_ is
  // still there to record it.
  EXPECT_FALSE(events_.destroyed);
  session_.reset();
  EXPECT_TRUE(events_.disabled);
  EXPECT_TRUE(events_.destroyed);
}

TEST_F(DesktopSessionTest, TheLoopRunsFramesUntilTheAppQuits) {
  session_.reset();
  session_ = open(options_, 3);
  ASSERT_TRUE(session_);
  session_->run();
  // The recorder asks to quit during its third update, and that frame still counts as the third.
  EXPECT_EQ(events_.updates, 3);
  EXPECT_EQ(session_->engine().frameCount(), 3u);
  EXPECT_GT(session_->engine().time(), 0);
}

}  // namespace
}  // namespace hosts
