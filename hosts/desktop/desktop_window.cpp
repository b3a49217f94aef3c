#include "hosts/desktop/desktop_window.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace hosts {
namespace {

PixelSize usableDisplayArea() {
  SDL_Rect bounds{};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return {};
  return {bounds.w, bounds.h};
}

// When no display answers, SDL falls back to drivers that draw nowhere; the
// app would then run unseen until killed. They are fine when asked for.
std::optional<std::string> refuseWindowlessDriver() {
  std::string driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((driver != "offscreen" && driver != "dummy") || (asked && driver == asked)) return std::nullopt;
  const char* display = SDL_getenv("DISPLAY");
  return "no display answers (DISPLAY=" + std::string(display ? display : "") + "; SDL offers only its '" + driver +
         "' driver)";
}

bool hasGpuRenderNode() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
    if (entry.path().filename().string().starts_with("renderD")) return true;
  return false;
}

// Mesa's llvmpipe and friends: OpenGL that runs on the CPU, as under Xvfb.
// Copying the picture into the window's surface is less work than they do.
bool drawsOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !std::string_view(info.name).starts_with("opengl")) return false;
  using GetString = const GLubyte* (*)(GLenum);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
  if (!text) return false;
  std::string_view name = reinterpret_cast<const char*>(text);
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (name.find(software) != std::string_view::npos) return true;
  return false;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const WindowSettings& settings, engine::Log& log,
                                                   std::string& error) {
  std::unique_ptr<DesktopWindow> window(new DesktopWindow(log));
  if (auto problem = window->create(settings)) {
    error = "cannot open a window: " + *problem;
    return nullptr;
  }
  return window;
}

std::optional<std::string> DesktopWindow::create(const WindowSettings& settings) {
  // A camera app left open on a gallery screen should not keep the screen awake.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, settings.title.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
  videoStarted_ = true;
  if (auto problem = refuseWindowlessDriver()) return problem;

  PixelSize size = settings.shrinkToDisplay ? fitWithin(settings.size, usableDisplayArea()) : settings.size;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  // Hidden until the renderer exists: making an OpenGL renderer may rebuild
  // the window, and a shown one would flash and report itself hidden.
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
  SDL_Rect display{};
  if (settings.fullscreen && SDL_GetDisplayBounds(0, &display) == 0) {
    // A window manager makes a fullscreen window cover the display; without
    // one, SDL only believes it does. Made at the display's place and size,
    // the window covers it either way.
    size = {display.w, display.h};
    x = display.x;
    y = display.y;
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
  }
  window_ = SDL_CreateWindow(settings.title.c_str(), x, y, size.width, size.height, flags);
  if (!window_) return SDL_GetError();

  renderer_ = createRenderer();
  if (!renderer_) {
    log_.info("window: no GPU; drawing straight into the window's surface");
    // The window's own memory, rather than a hidden OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    surface_ = std::make_unique<SurfacePresenter>(window_, log_);
  }
  SDL_ShowWindow(window_);
  screen_ = drawableSize();
  if (surface_) {
    if (!SDL_GetWindowSurface(window_)) return SDL_GetError();
    return std::nullopt;
  }

  // Smooth scaling for a window resized after launch.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // RGBA32 names the byte order R, G, B, A whatever the machine's endianness,
  // which is how engine::Image stores its pixels.
  texture_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, screen_.width, screen_.height);
  if (!texture_) return SDL_GetError();
  // The app's alpha is not the window's transparency.
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  return std::nullopt;
}

SDL_Renderer* DesktopWindow::createRenderer() {
  // SDL_RENDER_DRIVER, when set, is the user's choice and SDL follows it.
  bool chosenByUser = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!chosenByUser && !hasGpuRenderNode()) return nullptr;
  SDL_Renderer* gpu = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (gpu && (chosenByUser || !drawsOnTheCpu(gpu))) return gpu;
  if (gpu) SDL_DestroyRenderer(gpu);
  return nullptr;
}

DesktopWindow::~DesktopWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize DesktopWindow::windowSize() const {
  PixelSize size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

PixelSize DesktopWindow::drawableSize() const {
  if (surface_) return surface_->drawableSize();
  PixelSize size;
  if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) return windowSize();
  return size;
}

int DesktopWindow::refreshRate() const {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
  return mode.refresh_rate;
}

std::string DesktopWindow::presenterName() const {
  if (surface_) return "the window's surface";
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return "an unknown renderer";
  return std::string("the ") + info.name + " renderer";
}

void DesktopWindow::show(const engine::Image& picture, RowBand rows) {
  if (picture.width != screen_.width || picture.height != screen_.height ||
      picture.byteSize() != std::size_t(picture.width) * picture.height * 4) {
    log_.error("window: a " + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
               " picture does not fit the " + std::to_string(screen_.width) + "x" + std::to_string(screen_.height) +
               " screen; not shown");
    return;
  }
  rows.first = std::max(rows.first, 0);
  rows.end = std::min(rows.end, picture.height);
  if (rows.empty()) return;
  if (surface_) return surface_->show(picture, rows, geometry().viewport());
  SDL_Rect band{0, rows.first, picture.width, rows.end - rows.first};
  SDL_UpdateTexture(texture_, &band, picture.row(rows.first), picture.width * 4);
  redraw();
}

void DesktopWindow::redraw() {
  PixelRect viewport = geometry().viewport();
  if (surface_) return surface_->redraw(viewport);
  SDL_Rect target{viewport.x, viewport.y, viewport.width, viewport.height};
  // Only bars beside the picture need clearing; a picture that fills the
  // window covers everything anyway.
  PixelSize drawable = drawableSize();
  if (viewport.x > 0 || viewport.y > 0 || viewport.width < drawable.width || viewport.height < drawable.height) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

}  // namespace hosts
