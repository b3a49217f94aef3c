/*
 * Assembles an engine from headless backends and a script driver on top of it. The clock and the
 * native side are owned by the engine's side, while the session keeps plain pointers to them for
 * the driver. The order matters: the engine has to exist, and its native side with it, before the
 * driver can take references to both. On failure create() returns null with the reason in `error`,
 * and the half-built session is destroyed.
 */
#include "hosts/headless/headless_session.h"

#include "engine/devices/null_audio_backend.h"
#include "engine/platform/clock.h"
#include "engine/runtime/engine.h"
#include "engine/text/font_provider.h"
#include "hosts/common/app_clock.h"
#include "hosts/common/camera_choice.h"
#include "hosts/common/host_folders.h"

namespace hosts {

// Defined here because the header only declares Engine, and destroying the unique_ptr needs the
// full type.
HeadlessSession::~HeadlessSession() = default;

std::unique_ptr<HeadlessSession> HeadlessSession::create(const Setup& setup, std::string& error) {
  const ProgramOptions& options = setup.options;
  if (options.camera == "v4l2") {
    error = "--camera v4l2 needs the desktop host; headless runs synthetic, image:PATH or none";
    return nullptr;
  }
  // The constructor is private, so make_unique can't call it.
  std::unique_ptr<HeadlessSession> session(new HeadlessSession);

  std::string cameraError;
  engine::EngineBackends backends;
  // The driver gets this pointer too, and takes null to mean the system's clock.
  backends.clock = makeAppClock(options, setup.manualClock, &session->manualClock_);
  backends.audio = std::make_unique<engine::NullAudioBackend>();
  backends.cameras = cameraBackendFor(options.camera, cameraError);
  // Captures locals by reference, so it must be called before create() returns, and before native_
  // is dereferenced for the driver below.
  backends.native = [&](engine::NativeMessageQueue& answers, engine::Log&) {
    auto native = std::make_unique<ScriptedNativeSide>(setup.policies, answers);
    session->native_ = native.get();
    return native;
  };

  engine::EngineOptions engineOptions;
  engineOptions.screenWidth = options.screenWidth;
  engineOptions.screenHeight = options.screenHeight;
  engineOptions.dataDirectory = setup.dataDirectory;
  engineOptions.assetRoots = assetRoots();
  // Runs without a seed all use 0, so they share one seed.
  engineOptions.seed = options.seed.value_or(0);
  engineOptions.verboseLog = options.verbose;
  session->engine_ = std::make_unique<engine::Engine>(std::move(engineOptions), std::move(backends));
  if (!cameraError.empty()) {
    error = "invalid --camera '" + options.camera + "': " + cameraError;
    return nullptr;
  }
  session->engine_->setTargetFrameRate(options.fps);

  DriverSettings settings;
  settings.fps = options.fps;
  settings.hubObject = setup.hubObject;
  // driver_ is declared after engine_ in the class, so it is destroyed first and its reference to
  // the engine doesn't dangle.
  session->driver_ = std::make_unique<ScriptDriver>(*session->engine_, *session->native_, setup.policies,
                                                    session->manualClock_, setup.out, settings);
  return session;
}

}  // namespace hosts
