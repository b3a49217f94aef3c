#pragma once
// Pictures for the tests of a picked picture, made on the spot: PNG or JPEG,
// stored turned with an EXIF orientation that shows it upright, and the
// things a picker might hand over instead of a picture.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>

#include "engine/assets/png_codec.h"
#include "tests/engine/assets/test_images.h"

namespace app_testing {

enum class PictureKind { Png, Jpeg, JpegTurned, Corrupt, Directory, Fifo };

inline std::optional<PictureKind> pictureKindNamed(std::string_view name) {
  if (name == "png") return PictureKind::Png;
  if (name == "jpeg") return PictureKind::Jpeg;
  if (name == "jpeg-turned") return PictureKind::JpegTurned;
  if (name == "corrupt") return PictureKind::Corrupt;
  if (name == "directory") return PictureKind::Directory;
  if (name == "fifo") return PictureKind::Fifo;
  return std::nullopt;
}

// Diagonal colour ramps, so that a screenshot shows which way is up.
inline engine::Image ramps(int width, int height) {
  engine::Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = image.pixel(x, y);
      p[0] = static_cast<std::uint8_t>(255 * x / std::max(1, width - 1));
      p[1] = static_cast<std::uint8_t>(255 * y / std::max(1, height - 1));
      p[2] = 140;
      p[3] = 255;
    }
  return image;
}

// A picture that shows width x height. The turned JPEG is stored height x
// width and carries EXIF orientation 6 (turn a quarter clockwise to show).
inline void makePicture(const std::filesystem::path& path, PictureKind kind, int width, int height) {
  std::filesystem::create_directories(path.parent_path());
  engine::test::Bytes bytes;
  switch (kind) {
    case PictureKind::Directory: std::filesystem::create_directories(path); return;
    case PictureKind::Fifo: ::mkfifo(path.c_str(), 0600); return;
    case PictureKind::Png: bytes = engine::encodePng(ramps(width, height)); break;
    case PictureKind::Jpeg: bytes = engine::test::jpegFile(ramps(width, height), 85); break;
    case PictureKind::JpegTurned:
      bytes = engine::test::withSegment(engine::test::jpegFile(ramps(height, width), 85),
                                        engine::test::exifSegment(6, false));
      break;
    case PictureKind::Corrupt:
      bytes = engine::test::jpegFile(ramps(width, height), 85);
      bytes.resize(bytes.size() / 3);
      break;
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace app_testing
