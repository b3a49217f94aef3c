/*
 * Tracks minimised, hidden and focus flags from SDL window events and reports when an event
 * changes the result of inBackground().
 */
#include "hosts/desktop/window_presence.h"

namespace hosts {

bool WindowPresence::update(const SDL_WindowEvent& event) {
  bool wasInBackground = inBackground();
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
    case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
    case SDL_WINDOWEVENT_RESTORED:
      // Restoring sets all the flags at once, without relying on separate shown or focus events.
      minimised_ = false;
      hidden_ = false;
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_HIDDEN: hidden_ = true; break;
    case SDL_WINDOWEVENT_SHOWN: hidden_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    default: break;
  }
  return inBackground() != wasInBackground;
}

}  // namespace hosts
