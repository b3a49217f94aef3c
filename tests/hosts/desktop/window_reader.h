#pragma once
#include <SDL.h>

#include <optional>

#include "engine/core/image.h"

namespace hosts::testing {

// What the X server shows in the window (RGBA8, rows top first, alpha 255):
// a real screenshot, not the renderer's idea of it. Nothing when the window
// is not an X11 one.
std::optional<engine::Image> readWindowFromXServer(SDL_Window* window);

}  // namespace hosts::testing
