#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "hosts/desktop/changed_rows.h"
#include "hosts/desktop/surface_presenter.h"
#include "hosts/desktop/window_geometry.h"

namespace hosts {

struct WindowSettings {
  std::string title = "Vistora";
  PixelSize size{540, 960};     // window points
  bool shrinkToDisplay = true;  // false when the size was asked for
  bool fullscreen = false;
};

// The app's window: shows the engine's picture, scaled to fit when the window
// no longer has its first size. Draws with the GPU through a streaming
// texture when there is one, and straight into the window's own surface
// otherwise (Xvfb, where OpenGL itself would run on the CPU).
class DesktopWindow {
 public:
  // Nothing, and the reason, when no window can be opened (no display).
  static std::unique_ptr<DesktopWindow> open(const WindowSettings& settings, engine::Log& log, std::string& error);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  PixelSize windowSize() const;
  // In pixels: larger than the window size on HiDPI displays.
  PixelSize drawableSize() const;
  // The picture's size, chosen at launch: the drawable size then.
  PixelSize screenSize() const { return screen_; }
  WindowGeometry geometry() const { return {windowSize(), drawableSize(), screen_}; }
  // In Hz; 0 when the display does not say.
  int refreshRate() const;
  SDL_Window* sdlWindow() const { return window_; }
  Uint32 id() const { return SDL_GetWindowID(window_); }
  // What draws the picture: "the <name> renderer" or "the window's surface".
  std::string presenterName() const;

  // Shows a picture of the screen's size (RGBA8, rows top first), uploading
  // only `rows` of it: the rest is already in the window. A picture of another
  // size is refused with a log line.
  void show(const engine::Image& picture, RowBand rows);
  // Draws the last picture again: after the window was uncovered or resized.
  void redraw();

 private:
  explicit DesktopWindow(engine::Log& log) : log_(log) {}
  std::optional<std::string> create(const WindowSettings& settings);
  // The GPU's renderer, or the one the user asked for; nothing otherwise.
  SDL_Renderer* createRenderer();

  engine::Log& log_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<SurfacePresenter> surface_;  // when there is no renderer
  PixelSize screen_;
};

}  // namespace hosts
