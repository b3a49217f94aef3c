/*
 * Opens a session, has the scene built in its engine and runs it, turning a failed start into a
 * message and an exit status.
 */
#include "hosts/desktop/desktop_host.h"

#include <SDL.h>

#include <iostream>

#include "hosts/common/host_folders.h"
#include "hosts/desktop/desktop_session.h"

namespace hosts {

int runDesktopHost(const ProgramOptions& options, const std::function<void(engine::Engine&)>& buildScene,
                   const engine::EnvironmentLookup& environment) {
  int status = 0;
  {
    DesktopFailure failure;
    auto session =
        DesktopSession::create({options, appDataFolder(options, environment), assetRoots(), environment}, failure);
    if (session) {
      buildScene(session->engine());
      session->run();
    } else {
      std::cerr << "vistora: " << failure.reason << "\n";
      status = failure.exitStatus;
    }
  }
  // The block above has destroyed the session by now, so its window is gone before SDL shuts down.
  SDL_Quit();
  return status;
}

}  // namespace hosts
