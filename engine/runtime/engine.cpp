/*
 * Builds the services in dependency order, taking the host's backend where one is given and a
 * default otherwise, then runs frames over the scene. A step advances the scene clock, brings in
 * input, queued messages and camera pictures, runs the scene's phases and renders into
 * framebuffer_. Capture requests only queue up; they are served near the end of a step, once the
 * picture exists.
 */
#include "engine/runtime/engine.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/asset_cache.h"
#include "engine/assets/image_decoder.h"
#include "engine/assets/png_codec.h"
#include "engine/core/background_worker.h"
#include "engine/core/thread_pool.h"
#include "engine/devices/audio_system.h"
#include "engine/devices/camera_backends.h"
#include "engine/devices/camera_feed.h"
#include "engine/devices/input_state.h"
#include "engine/devices/native_message_queue.h"
#include "engine/devices/null_audio_backend.h"
#include "engine/devices/recording_native_side.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/graphics/software_render_backend.h"
#include "engine/platform/clock.h"
#include "engine/platform/posix_file_system.h"
#include "engine/platform/preferences.h"
#include "engine/platform/random.h"
#include "engine/platform/system_clock.h"
#include "engine/text/system_fonts.h"
#include "engine/text/text_system.h"

namespace engine {

namespace {
std::vector<std::filesystem::path> toPaths(const std::vector<std::string>& roots) {
  return {roots.begin(), roots.end()};
}

std::string joinPath(const std::string& folder, const std::string& name) {
  // An empty folder leaves the name relative; "data" and "data/" both give "data/preferences" for
  // the name "preferences".
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}
}  // namespace

// The order of the body matters: files_ must exist before preferences_, and assets_ before the
// cameras and text that share its memory. options_ is declared ahead of log_, so log_ can already
// read it here.
Engine::Engine(EngineOptions options, EngineBackends backends)
    : options_(std::move(options)), log_(256, options_.logToStderr) {
  if (options_.verboseLog) log_.setStderrLevel(Log::Level::Info);
  threads_ = std::make_unique<ThreadPool>(options_.threads);
  background_ = std::make_unique<BackgroundWorker>();
  clock_ = backends.clock ? std::move(backends.clock) : std::make_unique<SystemClock>();
  random_ = std::make_unique<Random>(options_.seed);
  files_ = backends.files ? backends.files(log_) : std::make_unique<PosixFileSystem>(log_);
  // Saves cut short by a crash or a kill leave their temporaries; nothing else removes them.
  files_->removeStaleTemporaries(options_.dataDirectory.empty() ? "." : options_.dataDirectory);
  preferences_ =
      std::make_unique<Preferences>(*files_, log_, joinPath(options_.dataDirectory, options_.preferencesFile));
  assets_ = std::make_unique<AssetCache>(toPaths(options_.assetRoots), log_);
  audio_ =
      std::make_unique<AudioSystem>(backends.audio ? std::move(backends.audio) : std::make_unique<NullAudioBackend>());

  CameraBackendNeeds needs;
  needs.textureMemory = assets_->memory();
  // Captures this and reads through files_, so it may only be called while the engine lives. A
  // file that cannot be read gives nullopt before any decoding.
  needs.loadImage = [this](const std::string& path) -> std::optional<Image> {
    auto bytes = files_->readFile(path, kPictureFileLimit);
    if (!bytes) return std::nullopt;
    return decodeImage({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, path, log_);
  };
  if (backends.cameras) {
    cameras_ = backends.cameras(needs, log_);
  } else {
    std::string error;
    cameras_ = makeCameraBackend("synthetic", needs, error);
  }

  nativeMessages_ = std::make_unique<NativeMessageQueue>();
  native_ = backends.native ? backends.native(*nativeMessages_, log_)
                            : std::make_unique<RecordingNativeSide>(*nativeMessages_);
  input_ = std::make_unique<InputState>(log_);
  std::unique_ptr<FontProvider> fonts = backends.fonts ? std::move(backends.fonts) : makeSystemFontProvider();
  text_ = std::make_unique<TextSystem>(log_, std::move(fonts), assets_->memory());
  std::unique_ptr<RenderBackend> drawing =
      backends.renderer ? backends.renderer(log_, *threads_) : std::make_unique<SoftwareRenderBackend>(log_, *threads_);
  renderer_ = std::make_unique<SceneRenderer>(*text_, std::move(drawing));
  // Made after the services, because components reach them through the engine pointer passed here.
  scene_ = std::make_unique<Scene>(log_, this);
  scene_->setScreenSize(screenSize());
}

Engine::~Engine() {
  // Components may still reach services while they are torn down.
  scene_->clear();
  // As on a phone, what the app stored is written when it quits.
  preferences_->save();
}

std::shared_ptr<CameraFeed> Engine::openCamera(const std::string& deviceName, int width, int height) {
  std::shared_ptr<CameraFeed> feed = cameras_->open(deviceName, width, height);
  // The list holds weak references, so the caller's pointer decides how long a feed lives.
  // Sweeping here as well keeps dropped feeds from piling up when no frames run.
  std::erase_if(feeds_, [](const auto& weak) { return weak.expired(); });
  feeds_.push_back(feed);
  return feed;
}

void Engine::step(double dt) {
  // Cleared ahead of the pause check, so a paused step reports that nothing was drawn.
  framebufferDrawn_ = {};
  if (paused_) return;
  FrameClock& clock = scene_->clock();
  clock.deltaTime = dt;
  clock.time += dt;
  clock.frame++;

  input_->beginFrame();
  deliverNativeMessages();
  updateCameraFeeds();
  scene_->runUpdates();
  scene_->runRoutines();
  scene_->runLateUpdates();
  framebufferDrawn_ = renderer_->render(*scene_, framebuffer_, 1);
  // Runs before the captures are written, so a screenshot requested by an end-of-frame routine
  // still shows this frame.
  scene_->runEndOfFrame();
  writePendingScreenshots();
  scene_->flushDestroyed();
}

void Engine::deliverNativeMessages() {
  for (const NativeMessage& m : nativeMessages_->drain()) {
    // Looked up per message, so each one sees what the earlier ones changed in the scene. Without
    // a target the message is dropped, and the warning is held back if the scene expects its
    // method later.
    SceneObject* target = scene_->find(m.object);
    if (!target) {
      if (!scene_->isExpectedLater(m.method))
        log_.warning("native message " + m.method + " for " + m.object + ": no such active object");
      continue;
    }
    target->sendMessage(m.method, m.argument);
  }
}

void Engine::updateCameraFeeds() {
  std::erase_if(feeds_, [](const auto& weak) { return weak.expired(); });
  for (auto& weak : feeds_)
    if (auto feed = weak.lock()) feed->update(time());
}

void Engine::setPaused(bool paused) {
  // Repeating the current state notifies nobody. The flag changes before the notification, so
  // handlers that ask paused() get the new value.
  if (paused_ == paused) return;
  paused_ = paused;
  scene_->notifyPause(paused);
}

void Engine::captureScreenshot(std::string path, int superSize) {
  // Sizes below 1 count as 1: both 0 and -3 give a capture at screen size.
  pendingCaptures_.push_back({std::move(path), std::max(1, superSize)});
}

Image Engine::renderNow(int superSize) {
  Image picture;
  renderer_->render(*scene_, picture, std::max(1, superSize));
  return picture;
}

void Engine::captureScreen(int superSize, std::function<void(const Image&)> taken) {
  pendingScreenTakers_.emplace_back(std::max(1, superSize), std::move(taken));
}

void Engine::writePendingScreenshots() {
  // The list is moved out first, so a taker may call captureScreen() again without disturbing this
  // loop; that request waits for the next frame. The screenshot list is moved out only after the
  // takers have run, so a screenshot they ask for is still written in this frame.
  auto takers = std::move(pendingScreenTakers_);
  pendingScreenTakers_.clear();
  for (auto& [superSize, taken] : takers) {
    if (superSize == 1) {
      taken(framebuffer_);
    } else {
      taken(renderNow(superSize));
    }
  }
  auto captures = std::move(pendingCaptures_);
  pendingCaptures_.clear();
  for (const PendingCapture& capture : captures) {
    Image supersized;
    if (capture.superSize > 1) supersized = renderNow(capture.superSize);
    // Refers to one of the two images without copying the framebuffer; supersized is declared
    // outside the if so that it outlives this reference.
    const Image& picture = capture.superSize > 1 ? supersized : framebuffer_;
    PngEncodeOptions encoding;
    encoding.pool = threads_.get();
    std::vector<std::uint8_t> png = encodePng(picture, encoding);
    // A failed write is logged and the loop goes on to the next capture; the request is not queued
    // again.
    if (!files_->writeFileAtomic(capture.path, {reinterpret_cast<const char*>(png.data()), png.size()}))
      log_.error("screenshot not written: " + capture.path);
  }
}

std::size_t Engine::releaseUnreferencedAssets() { return assets_->releaseUnreferenced(); }

void Engine::addDumpSection(std::string name, std::function<void(FieldVisitor&)> describe) {
  dumpSections_.emplace_back(std::move(name), std::move(describe));
}

}  // namespace engine
