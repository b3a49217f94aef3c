#pragma once
#include <SDL.h>

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "hosts/desktop/changed_rows.h"
#include "hosts/desktop/window_geometry.h"

namespace hosts {

// Shows pictures in the window's own surface (on X11 memory shared with the
// display server), with no renderer in between: only the rows that changed are
// converted to the window's pixel format and sent to the display. SDL's
// software renderer would instead convert the whole picture from its texture
// into the window and send the whole window, every frame.
class SurfacePresenter {
 public:
  SurfacePresenter(SDL_Window* window, engine::Log& log) : window_(window), log_(log) {}
  ~SurfacePresenter();
  SurfacePresenter(const SurfacePresenter&) = delete;
  SurfacePresenter& operator=(const SurfacePresenter&) = delete;

  PixelSize drawableSize() const;
  // Takes `rows` of the picture (RGBA8, rows top first) and shows the picture
  // in `viewport` of the window, black bars around it.
  void show(const engine::Image& picture, RowBand rows, PixelRect viewport);
  // Shows the last picture again, after the window was uncovered or resized.
  void redraw(PixelRect viewport);

 private:
  // The window's surface, or nothing (logged once) when SDL cannot give one.
  SDL_Surface* windowSurface();
  // Sends `rows` of the kept picture to the window: copied where the window
  // shows it pixel for pixel, all of it scaled otherwise.
  void present(SDL_Surface* target, RowBand rows, PixelRect viewport);

  SDL_Window* window_;
  engine::Log& log_;
  SDL_Surface* kept_ = nullptr;  // the last picture, in the window's pixel format
  bool surfaceTroubleLogged_ = false;
};

}  // namespace hosts
