#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/platform/data_directory.h"
#include "hosts/common/program_options.h"
#include "hosts/desktop/desktop_window.h"
#include "hosts/desktop/frame_pacer.h"
#include "hosts/desktop/input_translator.h"
#include "hosts/desktop/window_presence.h"

namespace engine {
class Engine;
}

namespace hosts {

class DesktopNativeSide;

struct DesktopSetup {
  const ProgramOptions& options;
  std::string dataDirectory;
  std::vector<std::string> assetRoots;
  engine::EnvironmentLookup environment = engine::processEnvironment();
};

// Why a session could not start, and the program's exit status for it.
struct DesktopFailure {
  std::string reason;
  int exitStatus = 1;
};

// The app in a window: the engine on the desktop's backends (SDL sound, the
// real clock), fed by the window's events and shown in it.
class DesktopSession {
 public:
  static std::unique_ptr<DesktopSession> create(const DesktopSetup& setup, DesktopFailure& failure);
  ~DesktopSession();

  engine::Engine& engine() { return *engine_; }
  DesktopWindow& window() { return *window_; }

  // Runs frames at the app's target rate (at most the display's) until the
  // window is closed or the app quits. In the background it sleeps in
  // SDL_WaitEvent until the window comes back.
  void run();

  // One step of the loop, for tests: an event, every waiting event, a frame.
  void handle(const SDL_Event& event);
  void takeWaitingEvents();
  void runFrame(double dt);
  bool finished() const;

 private:
  // Lets the native side run its answers and covers the app while its picker is open.
  void followNativeSide();
  // The picture list takes the keys and clicks while it is open.
  bool sendToPictureList(const SDL_Event& event);
  DesktopSession() = default;
  void handleWindowEvent(const SDL_WindowEvent& event);
  // Takes events until the next frame is due, the app leaves the foreground or the window closes.
  void waitForNextFrame();
  FramePacer::Clock::duration frameInterval() const;

  engine::Log hostLog_;  // for what happens before the engine and its log exist
  // Declared before the engine so that it goes after it: the scene shuts down
  // and the sound stops while the window still exists.
  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<engine::Engine> engine_;
  DesktopNativeSide* native_ = nullptr;  // owned by the engine
  std::unique_ptr<InputTranslator> input_;
  WindowPresence presence_;
  FramePacer pacer_;
  IdleWatch idle_;
  engine::Image shown_;        // the picture in the window, to skip showing it again
  engine::Image covered_;      // the engine's picture with the native side's over it
  bool shownCovered_ = false;  // shown_ has the native side's picture over the engine's
  int refreshRate_ = 0;
  bool closed_ = false;
};

}  // namespace hosts
