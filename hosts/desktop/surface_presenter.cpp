/*
 * Keeps a copy of the last picture in the window's pixel format and copies it to the window
 * surface. show converts the changed rows into that copy and redraw reuses it as it is; both end
 * in present, which chooses between sending a band of rows and repainting the whole window.
 */
#include "hosts/desktop/surface_presenter.h"

#include <cstddef>
#include <string>

namespace hosts {

SurfacePresenter::~SurfacePresenter() {
  if (kept_) SDL_FreeSurface(kept_);
}

PixelSize SurfacePresenter::drawableSize() const {
  PixelSize size;
  SDL_GetWindowSizeInPixels(window_, &size.width, &size.height);
  return size;
}

SDL_Surface* SurfacePresenter::windowSurface() {
  // Fetched anew for each use, because SDL invalidates the surface when the window is resized.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface && !surfaceTroubleLogged_) {
    surfaceTroubleLogged_ = true;
    log_.error(std::string("window: no surface to draw in (") + SDL_GetError() + "); nothing shown");
  }
  return surface;
}

void SurfacePresenter::show(const engine::Image& picture, RowBand rows, PixelRect viewport) {
  SDL_Surface* target = windowSurface();
  if (!target) return;
  const Uint32 format = target->format->format;
  // The copy is rebuilt when the picture's size or the window's pixel format changes.
  if (!kept_ || kept_->w != picture.width || kept_->h != picture.height || kept_->format->format != format) {
    if (kept_) SDL_FreeSurface(kept_);
    kept_ = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, format);
    if (!kept_) {
      log_.error(std::string("window: no memory for the picture (") + SDL_GetError() + "); nothing shown");
      return;
    }
    // The app's alpha is not the window's transparency.
    SDL_SetSurfaceBlendMode(kept_, SDL_BLENDMODE_NONE);
    // A new surface holds none of the earlier rows, so the whole picture must be converted
    // whatever the caller passed.
    rows = {0, picture.height};
  }
  // RGBA32 names the byte order R, G, B, A whatever the machine's endianness,
  // which is how engine::Image stores its pixels.
  auto* out = static_cast<Uint8*>(kept_->pixels) + std::ptrdiff_t{rows.first} * kept_->pitch;
  // The end row is exclusive: rows 10 to 20 convert ten rows, starting at row 10 in both buffers.
  SDL_ConvertPixels(picture.width, rows.end - rows.first, SDL_PIXELFORMAT_RGBA32, picture.row(rows.first),
                    picture.width * 4, format, out, kept_->pitch);
  present(target, rows, viewport);
}

void SurfacePresenter::redraw(PixelRect viewport) {
  if (!kept_) return;
  if (SDL_Surface* target = windowSurface()) present(target, {0, kept_->h}, viewport);
}

void SurfacePresenter::present(SDL_Surface* target, RowBand rows, PixelRect viewport) {
  SDL_Rect place{viewport.x, viewport.y, viewport.width, viewport.height};
  const bool scaled = place.w != kept_->w || place.h != kept_->h;
  const bool bars = place.x > 0 || place.y > 0 || place.w < target->w || place.h < target->h;
  // Window and picture coincide here, so a row has the same position in both and only the band
  // needs to be sent.
  if (!scaled && !bars) {
    SDL_Rect band{0, rows.first, kept_->w, rows.end - rows.first};
    SDL_Rect at = band;  // SDL writes the clipped rectangle back
    SDL_BlitSurface(kept_, &band, target, &at);
    SDL_UpdateWindowSurfaceRects(window_, &band, 1);
    return;
  }
  // The fill wipes the whole surface, picture area included, so the full picture is drawn again
  // below and `rows` plays no part.
  if (bars) SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  if (!scaled)
    SDL_BlitSurface(kept_, nullptr, target, &place);
  else if (SDL_SoftStretchLinear(kept_, nullptr, target, &place) != 0)  // smooth needs 4-byte pixels
    SDL_BlitScaled(kept_, nullptr, target, &place);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace hosts
