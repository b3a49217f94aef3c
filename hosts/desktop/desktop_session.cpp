/*
 * Runs the engine in an SDL window: create() opens the window, picks the backends and builds the
 * engine from the window's pixel size, then run() alternates between taking events, following the
 * native side and drawing frames. Events go first to an open picture list, then to the window
 * handling, and what is left to the input translator. The engine's paused flag decides whether the
 * loop sleeps until an event or paces frames. runFrame() keeps a copy of what the window shows, so
 * that only the band of changed rows is uploaded.
 */
#include "hosts/desktop/desktop_session.h"

#include "hosts/desktop/native/busy_indicator.h"
#include "hosts/desktop/native/desktop_native_side.h"
#include "hosts/desktop/native/picture_list_picker.h"
#include "hosts/desktop/v4l2/v4l2_camera_backend.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/devices/input_state.h"
#include "engine/runtime/engine.h"
#include "hosts/common/app_clock.h"
#include "hosts/common/camera_choice.h"
#include "hosts/common/host_folders.h"
#include "hosts/desktop/sdl_audio_backend.h"

namespace hosts {
namespace {

// Without --screen the window keeps its own default size: the 1080x1920 in the options is the
// headless screen. A size asked for also turns shrinkToDisplay off.
WindowSettings windowSettingsFor(const ProgramOptions& options) {
  WindowSettings settings;
  if (options.screenGiven) {
    settings.size = {options.screenWidth, options.screenHeight};
    settings.shrinkToDisplay = false;
  }
  settings.fullscreen = options.fullscreen;
  return settings;
}

// The user's placement of webcams (facing, rotation); defaults without a file.
WebcamSettings webcamSettingsFor(const engine::EnvironmentLookup& environment, engine::Log& log) {
  WebcamSettings settings;
  std::string folder = userConfigFolder(environment);
  if (folder.empty()) return settings;
  std::string path = folder + "/" + kWebcamSettingsFile;
  std::ifstream in(path, std::ios::binary);
  if (in) settings.read(std::string(std::istreambuf_iterator<char>(in), {}), path, log);
  return settings;
}

std::string describe(PixelSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

}  // namespace

std::unique_ptr<DesktopSession> DesktopSession::create(const DesktopSetup& setup, DesktopFailure& failure) {
  const ProgramOptions& options = setup.options;
  std::unique_ptr<DesktopSession> session(new DesktopSession);
  if (options.verbose) session->hostLog_.setStderrLevel(engine::Log::Level::Info);
  std::string error;
  // Opened first because the engine's screen size is read from it further down.
  session->window_ = DesktopWindow::open(windowSettingsFor(options), session->hostLog_, error);
  if (!session->window_) {
    failure = {error + "; --headless runs the app without a display", 1};
    return nullptr;
  }
  DesktopWindow& window = *session->window_;

  std::string cameraError;
  engine::EngineBackends backends;
  backends.clock = makeAppClock(options, false);
  backends.audio = SdlAudioBackend::open(session->hostLog_, setup.environment);
  if (options.camera.empty() || options.camera == "v4l2") {
    // The webcam settings are read when this factory is called, so that problems go to the log it
    // is given. The setup is held by reference and has to be alive at that time.
    backends.cameras = [&setup](const engine::CameraBackendNeeds& needs, engine::Log& log) {
      return makeWebcamOrSyntheticBackend(webcamSettingsFor(setup.environment, log), needs, log);
    };
  } else {
    backends.cameras = cameraBackendFor(options.camera, cameraError, "v4l2");
  }
  backends.native = [session = session.get(), &setup](engine::NativeMessageQueue& answers, engine::Log& log) {
    DesktopNativeSetup native;
    native.dataDirectory = setup.dataDirectory;
    native.settingsFiles = desktopSettingsFiles(setup.assetRoots, setup.environment);
    native.assetRoots = setup.assetRoots;
    native.pictures = setup.options.pictures;
    native.environment = setup.environment;
    // engine_ is set only once the engine's constructor has returned, so the pointer is tested in
    // case the question comes earlier.
    native.hasCamera = [session] { return session->engine_ && !session->engine_->cameras().devices().empty(); };
    native.wake = [] {
      // An empty user event makes SDL_WaitEvent() in run() return, and the native side is pumped
      // right after; without it a paused app would sleep on until some other event.
      SDL_Event wake{};
      wake.type = SDL_USEREVENT;
      SDL_PushEvent(&wake);
    };
    auto side = makeDesktopNativeSide(std::move(native), answers, log);
    session->native_ = side.get();
    return side;
  };

  engine::EngineOptions engineOptions;
  engineOptions.screenWidth = window.screenSize().width;
  engineOptions.screenHeight = window.screenSize().height;
  engineOptions.dataDirectory = setup.dataDirectory;
  engineOptions.assetRoots = setup.assetRoots;
  // Each start shuffles its own way unless a seed is asked for.
  engineOptions.seed = options.seed ? *options.seed : std::random_device{}();
  engineOptions.verboseLog = options.verbose;
  session->engine_ = std::make_unique<engine::Engine>(std::move(engineOptions), std::move(backends));
  if (!cameraError.empty()) {
    // A camera text that cannot be used is a command line error, so it ends with status 2 where a
    // window that does not open gives 1.
    failure = {"invalid --camera '" + options.camera + "': " + cameraError, kUsageExitCode};
    return nullptr;
  }
  engine::Engine& engine = *session->engine_;
  engine.setTargetFrameRate(options.fps);
  session->input_ = std::make_unique<InputTranslator>(engine.input(), window.geometry());
  session->refreshRate_ = window.refreshRate();
  engine.log().info("desktop: " + describe(window.windowSize()) + " window on " + SDL_GetCurrentVideoDriver() + ", " +
                    describe(window.screenSize()) + " pixels shown through " + window.presenterName() +
                    ", display at " + std::to_string(session->refreshRate_) + " Hz");
  return session;
}

// Defined here because the header only forward declares Engine, and destroying its unique_ptr
// needs the full type.
DesktopSession::~DesktopSession() = default;

bool DesktopSession::finished() const { return closed_ || engine_->quitRequested(); }

void DesktopSession::handle(const SDL_Event& event) {
  if (sendToPictureList(event)) return;
  switch (event.type) {
    case SDL_QUIT: closed_ = true; return;
    case SDL_WINDOWEVENT:
      if (event.window.windowID == window_->id()) handleWindowEvent(event.window);
      return;
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
      // Hovering over a window in the background would pile up motion for
      // the first frame back; presses and releases still count, so that
      // nothing stays held down.
      if (engine_->paused()) return;
      break;
    default: break;
  }
  if (!input_->translate(event)) return;
  // On a still or calm screen the loop wakes less often; input should not wait for it.
  if (idle_.fpsCap() != 0) pacer_.hurry(FramePacer::Clock::now());
  idle_.inputArrived();
}

// Pausing here looks at the window alone; followNativeSide(), which run() calls before its next
// frame, sets the flag again with the picker counted in.
void DesktopSession::handleWindowEvent(const SDL_WindowEvent& event) {
  if (presence_.update(event)) {
    bool away = presence_.inBackground();
    engine_->setPaused(away);
    if (!away) pacer_.restart();
  }
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Pointer positions are mapped through the geometry, so it has to follow the window; the
      // engine is not resized here.
      input_->setGeometry(window_->geometry());
      window_->redraw();
      break;
    case SDL_WINDOWEVENT_EXPOSED: window_->redraw(); break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_MOVED: refreshRate_ = window_->refreshRate(); break;
    default: break;
  }
}

void DesktopSession::takeWaitingEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
}

void DesktopSession::runFrame(double dt) {
  engine_->step(dt);
  const engine::Image* picture = &engine_->framebuffer();
  // What the native side shows over the app (the busy indicator, the picture
  // list) is painted over a copy; the engine's own picture is left alone.
  bool busy = native_ && native_->busyIndicatorShown();
  bool covered = busy || (native_ && native_->pictureList());
  if (covered) {
    covered_ = *picture;
    if (busy) paintBusyIndicator(covered_, engine_->time());
    if (native_->pictureList()) native_->pictureList()->paint(covered_);
    picture = &covered_;
  }
  // Rows the engine did not draw are as the window shows them, unless something
  // was painted over the app, now or in the last picture shown.
  RowBand candidates{0, picture->height};
  if (!covered && !shownCovered_) {
    // The drawn area counts from the bottom and rows from the top: in a picture 1920 high, y 100
    // and top() 300 become the rows [1620, 1820).
    engine::IntRect drawn = engine_->framebufferDrawn();
    candidates = {picture->height - drawn.top(), picture->height - drawn.y};
  }
  // Set after the test above, which needs the last frame's value: when the indicator goes away,
  // its pixels may lie in rows the engine did not draw, so one more full compare is needed to
  // remove them.
  shownCovered_ = covered;
  RowBand changed = copyChangedRows(*picture, shown_, candidates);
  if (!changed.empty()) window_->show(shown_, changed);
  idle_.frameShown(!changed.empty());
}

void DesktopSession::followNativeSide() {
  if (!native_) return;
  // Pumped first, since answers run here may open or close the picker that the next line asks
  // about.
  native_->pump();
  engine_->setPaused(presence_.inBackground() || native_->pickerCoversApp());
}

// Answers true for an event that must go no further. Keys act on release and their presses are
// swallowed; quit and window events answer false, so the app can still be closed while the list is
// open.
bool DesktopSession::sendToPictureList(const SDL_Event& event) {
  if (!native_ || !native_->pictureList()) return false;
  if (event.type == SDL_KEYUP) {
    switch (event.key.keysym.sym) {
      case SDLK_ESCAPE:
      case SDLK_AC_BACK: native_->pictureListKey("escape"); break;
      case SDLK_RETURN: native_->pictureListKey("return"); break;
      case SDLK_UP: native_->pictureListKey("up"); break;
      case SDLK_DOWN: native_->pictureListKey("down"); break;
      case SDLK_LEFT: native_->pictureListKey("left"); break;
      case SDLK_RIGHT: native_->pictureListKey("right"); break;
      default: break;
    }
    return true;
  }
  if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
    // Screen pixels have their origin at the bottom left; the list counts from the top.
    engine::Vec2 p = window_->geometry().screenPointFromWindow(float(event.button.x), float(event.button.y));
    // The -1 turns a height into a row number: at height 1920, p.y 0 becomes row 1919 and p.y 1919
    // becomes row 0.
    native_->pictureListClick(int(p.x), shown_.height - 1 - int(p.y), shown_.width, shown_.height);
    return true;
  }
  return event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEMOTION;
}

FramePacer::Clock::duration DesktopSession::frameInterval() const {
  auto interval = FramePacer::interval(engine_->targetFrameRate(), refreshRate_);
  if (idle_.fpsCap() == 0) return interval;
  // The longer interval wins, so the idle cap can slow the app but not raise its rate.
  return std::max(interval, FramePacer::interval(idle_.fpsCap(), 0));
}

void DesktopSession::waitForNextFrame() {
  while (!finished() && !engine_->paused()) {
    // Worked out anew each round, because handle() may have hurried the pacer.
    auto left = pacer_.nextFrameDue() - FramePacer::Clock::now();
    if (left <= FramePacer::Clock::duration::zero()) return;
    // Rounded up: waking a little late beats spinning through the last millisecond.
    auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, int(milliseconds))) handle(event);
  }
}

void DesktopSession::run() {
  while (!finished()) {
    if (engine_->paused()) {
      SDL_Event event;
      if (SDL_WaitEvent(&event)) handle(event);
      followNativeSide();
      // The in-app picture list covers the paused app and answers its keys:
      // it is painted on every event while it is open.
      if (native_ && native_->pictureList() && !finished()) runFrame(0);
      continue;
    }
    takeWaitingEvents();
    followNativeSide();
    // Events or the native side may have closed or paused the app just now; going round again lets
    // the top of the loop decide.
    if (finished() || engine_->paused()) continue;
    runFrame(pacer_.startFrame(FramePacer::Clock::now(), frameInterval()));
    waitForNextFrame();
  }
}

}  // namespace hosts
