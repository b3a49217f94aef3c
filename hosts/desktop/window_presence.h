#pragma once
#include <SDL.h>

namespace hosts {

// Whether the app is in the foreground, as a phone would say it: a window
// that is minimised, hidden or has lost the keyboard focus is in the
// background. Restoring a window brings it back even when the window manager
// is slow to hand the focus over.
class WindowPresence {
 public:
  // Takes a window event; true when the app went to the background or came
  // back because of it.
  bool update(const SDL_WindowEvent& event);
  bool inBackground() const { return minimised_ || hidden_ || !focused_; }

 private:
  bool minimised_ = false;
  bool hidden_ = false;
  bool focused_ = true;
};

}  // namespace hosts
