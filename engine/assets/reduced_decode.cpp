#include "engine/assets/reduced_decode.h"

#include <turbojpeg.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/assets/exif_orientation.h"
#include "engine/assets/image_decoder.h"
#include "engine/assets/image_guard.h"
#include "engine/assets/image_ops.h"
#include "engine/assets/png_codec.h"

namespace engine {
namespace {

struct TurboJpegCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using TurboJpeg = std::unique_ptr<void, TurboJpegCloser>;

int scaled(int side, int eighths) { return (side * eighths + 7) / 8; }  // as TJSCALED rounds

bool turned(int orientation) { return orientation >= 5 && orientation <= 8; }

std::optional<ReducedImage> decodeJpegReduced(std::span<const std::uint8_t> bytes, std::string_view name, Log& log,
                                              WorkingSize size) {
  TurboJpeg decoder(tjInitDecompress());
  if (!decoder) {
    refuseImage(log, name, "cannot start the JPEG decoder");
    return std::nullopt;
  }
  int width = 0, height = 0, subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(decoder.get(), bytes.data(), bytes.size(), &width, &height, &subsampling, &colourspace) !=
      0) {
    refuseImage(log, name, std::string("corrupt JPEG (") + tjGetErrorStr2(decoder.get()) + ")");
    return std::nullopt;
  }
  if (width > kMaxImageSide || height > kMaxImageSide) {
    refuseImage(log, name,
                std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
                    std::to_string(kMaxImageSide) + " pixels on a side");
    return std::nullopt;
  }
  const int eighths = jpegEighthsFor(width, height, size);
  if (eighths == 0) {
    refuseImage(log, name, "too long even at an eighth of its size");
    return std::nullopt;
  }
  const int w = scaled(width, eighths), h = scaled(height, eighths);
  if (!imageSizeAllowed(w, h, name, log)) return std::nullopt;
  Image image(w, h);
  // As the full decoder: refuse a truncated file, limit the scans of a crafted one.
  const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
  if (tjDecompress2(decoder.get(), bytes.data(), bytes.size(), image.rgba.data(), w, 0, h, TJPF_RGBA, flags) != 0) {
    refuseImage(log, name, std::string("corrupt JPEG (") + tjGetErrorStr2(decoder.get()) + ")");
    return std::nullopt;
  }
  const int orientation = exifOrientation(bytes);
  ReducedImage result;
  result.fullWidth = turned(orientation) ? height : width;
  result.fullHeight = turned(orientation) ? width : height;
  result.image = orientUpright(std::move(image), orientation);
  return result;
}

std::optional<ReducedImage> decodePngReduced(std::span<const std::uint8_t> bytes, std::string_view name, Log& log,
                                             WorkingSize size) {
  std::optional<Image> image = decodePng(bytes, name, log);
  if (!image) return std::nullopt;
  ReducedImage result{{}, image->width, image->height};
  const int longSide = std::max(image->width, image->height);
  if (longSide > size.longSideAtMost) {
    const double k = static_cast<double>(size.longSideAtMost) / longSide;
    result.image = resizeBilinear(*image, std::max(1, static_cast<int>(image->width * k)),
                                  std::max(1, static_cast<int>(image->height * k)));
  } else {
    result.image = std::move(*image);
  }
  return result;
}

}  // namespace

int jpegEighthsFor(int width, int height, WorkingSize size) {
  int within = 0;
  // libjpeg-turbo has SIMD code for these scales only; 3/8 decodes slower than 1/2.
  for (int eighths : {1, 2, 4, 8}) {
    const int w = scaled(width, eighths), h = scaled(height, eighths);
    if (std::max(w, h) > size.longSideAtMost) break;
    within = eighths;
    if (std::min(w, h) >= size.shortSideAtLeast) return eighths;
  }
  return within;
}

std::optional<ReducedImage> decodeImageReduced(std::span<const std::uint8_t> bytes, std::string_view name, Log& log,
                                               WorkingSize size) {
  switch (sniffImageFormat(bytes)) {
    case ImageFormat::Png: return decodePngReduced(bytes, name, log, size);
    case ImageFormat::Jpeg: return decodeJpegReduced(bytes, name, log, size);
    case ImageFormat::Unknown: break;
  }
  refuseImage(log, name, bytes.empty() ? "empty file" : "not a PNG or JPEG file");
  return std::nullopt;
}

}  // namespace engine
