// Kept apart: Xlib's macros (None, Bool, Status) clash with other headers.
#include "window_reader.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>

namespace hosts::testing {
namespace {

// Widens one colour channel to 8 bits. Value and mask are shifted down to bit 0, which makes the
// shifted mask the largest possible value: with mask 0xF800, 31 gives 255 and 16 gives 16 * 255 /
// 31 = 131. An empty mask leaves early, as the shift and the division would both be undefined.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  unsigned long value = (pixel & mask) >> std::countr_zero(mask);
  unsigned long top = mask >> std::countr_zero(mask);
  return static_cast<std::uint8_t>(value * 255 / top);
}

}  // namespace

std::optional<engine::Image> readWindowFromXServer(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads the version from the struct to know which layout the caller was built with, so it is
  // set before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return std::nullopt;
  XImage* shot =
      XGetImage(display, info.info.x11.window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!shot) return std::nullopt;
  engine::Image picture(attributes.width, attributes.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      unsigned long pixel = XGetPixel(shot, x, y);
      std::uint8_t* out = picture.pixel(x, y);
      out[0] = channel(pixel, shot->red_mask);
      out[1] = channel(pixel, shot->green_mask);
      out[2] = channel(pixel, shot->blue_mask);
      out[3] = 255;
    }
  // Xlib hands the image over to the caller, so it is released here after the last pixel is
  // copied.
  XDestroyImage(shot);
  return picture;
}

}  // namespace hosts::testing
