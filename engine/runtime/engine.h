#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/devices/audio_backend.h"
#include "engine/platform/clock.h"
#include "engine/render/int_rect.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/scene.h"
#include "engine/text/font_provider.h"

namespace engine {

class AssetCache;
class BackgroundWorker;
class AudioSystem;
class CameraBackend;
class CameraFeed;
class FileSystem;
class InputState;
class NativeMessageQueue;
class NativeSide;
class Preferences;
class Random;
class RenderBackend;
class SceneRenderer;
class TextSystem;
class ThreadPool;

struct CameraBackendNeeds;

// What a host hands the engine: the platform behind each interface. Empty
// members get the headless defaults: the system clock, POSIX files, the
// synthetic camera, the installed fonts (system_fonts.h), silent audio that records what is played, a native
// side that records its calls, and the software rasteriser on the engine's thread pool.
struct EngineBackends {
  std::unique_ptr<Clock> clock;
  std::unique_ptr<AudioBackend> audio;
  std::unique_ptr<FontProvider> fonts;
  std::function<std::unique_ptr<FileSystem>(Log&)> files;
  std::function<std::unique_ptr<CameraBackend>(const CameraBackendNeeds&, Log&)> cameras;
  std::function<std::unique_ptr<NativeSide>(NativeMessageQueue&, Log&)> native;
  std::function<std::unique_ptr<RenderBackend>(Log&, ThreadPool&)> renderer;
};

struct EngineOptions {
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::string dataDirectory;            // the app's private folder, already resolved
  std::vector<std::string> assetRoots;  // searched in order
  std::string preferencesFile = "preferences";
  std::uint32_t seed = 0;
  int threads = 0;  // 0: one per core
  bool logToStderr = true;
  bool verboseLog = false;  // info lines on stderr too, not only warnings and errors
};

// The engine: owns the scene and every service the app reaches, and runs one
// frame at a time in a fixed order: input and queued native messages, camera
// feeds, updates, routines, late updates, rendering (cameras by depth),
// end-of-frame routines, screen captures, deferred destruction.
class Engine {
 public:
  Engine(EngineOptions options, EngineBackends backends);
  // Shuts the scene down (onDisable and onDestroy) and saves the preferences.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- services
  Log& log() { return log_; }
  Scene& scene() { return *scene_; }
  InputState& input() { return *input_; }
  Clock& clock() { return *clock_; }
  Random& random() { return *random_; }
  FileSystem& files() { return *files_; }
  Preferences& preferences() { return *preferences_; }
  AssetCache& assets() { return *assets_; }
  AudioSystem& audio() { return *audio_; }
  CameraBackend& cameras() { return *cameras_; }
  NativeSide& native() { return *native_; }
  NativeMessageQueue& nativeMessages() { return *nativeMessages_; }
  ThreadPool& threads() { return *threads_; }
  // One thread for work that must not hold up a frame (photo encoding).
  BackgroundWorker& background() { return *background_; }
  TextSystem& text() { return *text_; }
  const std::string& dataDirectory() const { return options_.dataDirectory; }

  // --- screen and time
  Vec2 screenSize() const { return {float(options_.screenWidth), float(options_.screenHeight)}; }
  double time() const { return scene_->clock().time; }
  double deltaTime() const { return scene_->clock().deltaTime; }
  std::uint64_t frameCount() const { return scene_->clock().frame; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Opens a camera feed that the engine keeps up to date each frame.
  std::shared_ptr<CameraFeed> openCamera(const std::string& deviceName, int width, int height);

  // --- frames
  // Runs one frame that advances app time by dt seconds. Nothing runs while
  // the app is in the background.
  void step(double dt);
  // Going to the background (true) and coming back (false): pause
  // notifications go to every active component.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- pictures
  // The last rendered frame (rows top first).
  const Image& framebuffer() const { return framebuffer_; }
  // What of the framebuffer the last step drew (whole rows, screen pixels
  // from the bottom left): the rest holds what it held before that step.
  // Empty when the step drew nothing.
  IntRect framebufferDrawn() const { return framebufferDrawn_; }
  // Writes the screen to a PNG after this frame has been rendered, rendered
  // again at superSize times the screen size when superSize > 1.
  void captureScreenshot(std::string path, int superSize = 1);
  // Hands the screen to `taken` after this frame has been rendered (rendered
  // again at superSize times the screen size when superSize > 1), on the main
  // thread, before the frame's screenshots are written.
  void captureScreen(int superSize, std::function<void(const Image&)> taken);
  // Renders the scene now into a new picture of superSize times the screen.
  Image renderNow(int superSize = 1);
  // Frees cached assets that nobody holds; returns how many.
  std::size_t releaseUnreferencedAssets();

  // --- state for the headless dump
  // Extra named groups of fields (the app's global state, its photo folder).
  void addDumpSection(std::string name, std::function<void(FieldVisitor&)> describe);
  const std::vector<std::pair<std::string, std::function<void(FieldVisitor&)>>>& dumpSections() const {
    return dumpSections_;
  }

 private:
  void deliverNativeMessages();
  void updateCameraFeeds();
  void writePendingScreenshots();

  EngineOptions options_;
  Log log_;
  std::unique_ptr<ThreadPool> threads_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<FileSystem> files_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<AssetCache> assets_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<CameraBackend> cameras_;
  std::unique_ptr<NativeSide> native_;
  std::unique_ptr<NativeMessageQueue> nativeMessages_;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<TextSystem> text_;
  std::unique_ptr<SceneRenderer> renderer_;
  std::unique_ptr<Scene> scene_;
  // Declared last: destroyed first, finishing its jobs while the files they write still exist.
  std::unique_ptr<BackgroundWorker> background_;

  std::vector<std::weak_ptr<CameraFeed>> feeds_;
  struct PendingCapture {
    std::string path;
    int superSize;
  };
  std::vector<PendingCapture> pendingCaptures_;
  std::vector<std::pair<int, std::function<void(const Image&)>>> pendingScreenTakers_;
  std::vector<std::pair<std::string, std::function<void(FieldVisitor&)>>> dumpSections_;
  Image framebuffer_;
  IntRect framebufferDrawn_;
  int targetFrameRate_ = 60;
  bool paused_ = false;
  bool quitRequested_ = false;
};

}  // namespace engine
