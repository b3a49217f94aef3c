#include "hosts/headless/headless_session.h"

#include "engine/devices/camera_backends.h"
#include "engine/devices/null_audio_backend.h"
#include "engine/text/font_provider.h"
#include "engine/platform/clock.h"
#include "engine/platform/system_clock.h"
#include "engine/runtime/engine.h"

namespace hosts {
namespace {

std::unique_ptr<engine::Clock> makeClock(const ProgramOptions& options, bool manual, engine::ManualClock*& manualClock) {
  std::unique_ptr<engine::Clock> clock;
  if (manual) {
    auto settable = std::make_unique<engine::ManualClock>(engine::SystemClock().utcNow());
    manualClock = settable.get();
    clock = std::move(settable);
  } else {
    clock = std::make_unique<engine::SystemClock>();
  }
  clock->setFixedUtcOffset(options.utcOffsetMinutes);
  // After the zone, so that a --clock without a zone is read in it.
  if (manualClock && options.clock) manualClock->set(*options.clock);
  return clock;
}

}  // namespace

HeadlessSession::~HeadlessSession() = default;

std::unique_ptr<HeadlessSession> HeadlessSession::create(const Setup& setup, std::string& error) {
  const ProgramOptions& options = setup.options;
  if (options.camera == "v4l2") {
    error = "--camera v4l2 needs the desktop host; headless runs synthetic, image:PATH or none";
    return nullptr;
  }
  std::unique_ptr<HeadlessSession> session(new HeadlessSession);

  std::string cameraError;
  engine::EngineBackends backends;
  backends.clock = makeClock(options, setup.manualClock || options.clock, session->manualClock_);
  backends.audio = std::make_unique<engine::NullAudioBackend>();
  backends.cameras = [&](const engine::CameraBackendNeeds& needs, engine::Log&) {
    auto cameras = engine::makeCameraBackend(options.camera, needs, cameraError);
    // The engine needs a back-end even for a text refused just after.
    std::string unused;
    return cameras ? std::move(cameras) : engine::makeCameraBackend("none", needs, unused);
  };
  backends.native = [&](engine::NativeMessageQueue& answers, engine::Log&) {
    auto native = std::make_unique<ScriptedNativeSide>(setup.policies, answers);
    session->native_ = native.get();
    return native;
  };

  engine::EngineOptions engineOptions;
  engineOptions.screenWidth = options.screenWidth;
  engineOptions.screenHeight = options.screenHeight;
  engineOptions.dataDirectory = setup.dataDirectory;
  engineOptions.assetRoots = {VISTORA_ASSET_DIR};
  engineOptions.seed = options.seed;
  session->engine_ = std::make_unique<engine::Engine>(std::move(engineOptions), std::move(backends));
  if (!cameraError.empty()) {
    error = "invalid --camera '" + options.camera + "': " + cameraError;
    return nullptr;
  }
  session->engine_->setTargetFrameRate(options.fps);

  DriverSettings settings;
  settings.fps = options.fps;
  settings.hubObject = setup.hubObject;
  session->driver_ = std::make_unique<ScriptDriver>(*session->engine_, *session->native_, setup.policies,
                                                    session->manualClock_, setup.out, settings);
  return session;
}

}  // namespace hosts
