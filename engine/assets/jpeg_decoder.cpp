/*
 * Decodes a whole in-memory JPEG through TurboJPEG. The header is read first, so the size limits
 * are checked before pixel memory is allocated; then the pixels are decoded and turned upright. A
 * failure at any step gives nullopt.
 */
#include <turbojpeg.h>

#include <memory>
#include <string>

#include "engine/assets/exif_orientation.h"
#include "engine/assets/image_guard.h"
#include "engine/assets/jpeg_codec.h"

namespace engine {
namespace {

struct TurboJpegCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using TurboJpeg = std::unique_ptr<void, TurboJpegCloser>;

// Copies the text, since it belongs to the handle and a later call may overwrite it.
std::string jpegError(void* handle) { return std::string("corrupt JPEG (") + tjGetErrorStr2(handle) + ")"; }

}  // namespace

std::optional<Image> decodeJpeg(std::span<const std::uint8_t> bytes, std::string_view name, Log& log,
                                const ImageLimits& limits) {
  if (bytes.empty()) {
    refuseImage(log, name, "empty file");
    return std::nullopt;
  }
  TurboJpeg decoder(tjInitDecompress());
  if (!decoder) {
    refuseImage(log, name, "cannot start the JPEG decoder");
    return std::nullopt;
  }
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(decoder.get(), bytes.data(), bytes.size(), &width, &height, &subsampling, &colourspace) !=
      0) {
    refuseImage(log, name, jpegError(decoder.get()));
    return std::nullopt;
  }
  // A tiny file can claim 60000x60000, which at 4 bytes a pixel would take 14.4 GB.
  if (!imageSizeAllowed(width, height, name, log, limits)) return std::nullopt;

  Image image(width, height);
  // Stop on warnings so a truncated file is refused; limit scans so a crafted
  // progressive file cannot keep the decoder busy for minutes.
  const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
  // Pitch 0 means rows packed at width * 4 bytes.
  if (tjDecompress2(decoder.get(), bytes.data(), bytes.size(), image.rgba.data(), width, 0, height, TJPF_RGBA, flags) !=
      0) {
    refuseImage(log, name, jpegError(decoder.get()));
    return std::nullopt;
  }
  // TurboJPEG does not apply the EXIF orientation, so it is read from the file's bytes.
  return orientUpright(std::move(image), exifOrientation(bytes));
}

}  // namespace engine
