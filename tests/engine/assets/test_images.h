#pragma once
// Image files made in code for the tests: PNGs byte by byte (any colour type, bit depth
// or chunk sequence, also broken ones), JPEGs through turbojpeg, EXIF segments by hand.
#include <turbojpeg.h>
#include <zlib.h>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/image.h"

namespace engine::test {

using Bytes = std::vector<std::uint8_t>;

inline void appendBigEndian(Bytes& out, std::uint32_t value, int bytes = 4) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

inline Bytes pngChunk(std::string_view type, const Bytes& data) {
  Bytes chunk;
  appendBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
  chunk.insert(chunk.end(), type.begin(), type.end());
  chunk.insert(chunk.end(), data.begin(), data.end());
  uLong crc = crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4));
  appendBigEndian(chunk, static_cast<std::uint32_t>(crc));
  return chunk;
}

inline Bytes pngHeader(std::uint32_t width, std::uint32_t height, std::uint8_t bitDepth, std::uint8_t colourType,
                       std::uint8_t interlace = 0) {
  Bytes data;
  appendBigEndian(data, width);
  appendBigEndian(data, height);
  data.insert(data.end(), {bitDepth, colourType, 0, 0, interlace});
  return pngChunk("IHDR", data);
}

// `scanlines` are the raw rows, each led by its filter-type byte.
inline Bytes pngData(const Bytes& scanlines) {
  Bytes compressed(compressBound(static_cast<uLong>(scanlines.size())));
  uLongf size = static_cast<uLongf>(compressed.size());
  if (compress(compressed.data(), &size, scanlines.data(), static_cast<uLong>(scanlines.size())) != Z_OK)
    throw std::runtime_error("compress failed");
  compressed.resize(size);
  return pngChunk("IDAT", compressed);
}

inline Bytes pngFile(std::initializer_list<Bytes> chunks) {
  Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const auto& chunk : chunks) file.insert(file.end(), chunk.begin(), chunk.end());
  return file;
}

inline Bytes pngEnd() { return pngChunk("IEND", {}); }

// Four flat quadrants (red, green / blue, white) that survive JPEG nearly unchanged,
// so tests can tell which corner went where.
inline Image quadrants(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool right = x >= width / 2, bottom = y >= height / 2;
      std::uint8_t* p = image.pixel(x, y);
      p[0] = (!right && !bottom) || (right && bottom) ? 255 : 0;
      p[1] = right ? 255 : 0;
      p[2] = bottom ? 255 : 0;
      p[3] = 255;
    }
  return image;
}

inline Bytes jpegFile(const Image& image, int quality = 95, int subsampling = TJSAMP_444) {
  tjhandle compressor = tjInitCompress();
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  int result = tjCompress2(compressor, image.rgba.data(), image.width, 0, image.height, TJPF_RGBA, &buffer, &size,
                           subsampling, quality, 0);
  Bytes file(buffer, buffer + size);
  tjFree(buffer);
  tjDestroy(compressor);
  if (result != 0) throw std::runtime_error("tjCompress2 failed");
  return file;
}

// An APP1 EXIF segment with one IFD entry, the orientation, in either byte order.
inline Bytes exifSegment(std::uint16_t orientation, bool bigEndian) {
  auto put = [&](Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      int shift = bigEndian ? (bytes - 1 - i) * 8 : i * 8;
      out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
  };
  Bytes tiff;
  tiff.insert(tiff.end(), bigEndian ? std::initializer_list<std::uint8_t>{'M', 'M'}
                                    : std::initializer_list<std::uint8_t>{'I', 'I'});
  put(tiff, 42, 2);
  put(tiff, 8, 4);       // first directory right after this header
  put(tiff, 1, 2);       // one entry
  put(tiff, 0x0112, 2);  // orientation
  put(tiff, 3, 2);       // SHORT
  put(tiff, 1, 4);       // one value
  put(tiff, orientation, 2);
  put(tiff, 0, 2);  // padding of the 4-byte value field
  put(tiff, 0, 4);  // no next directory
  Bytes segment{0xFF, 0xE1};
  appendBigEndian(segment, static_cast<std::uint32_t>(2 + 6 + tiff.size()), 2);
  segment.insert(segment.end(), {'E', 'x', 'i', 'f', 0, 0});
  segment.insert(segment.end(), tiff.begin(), tiff.end());
  return segment;
}

// The JPEG with `segment` placed right after its start-of-image marker.
inline Bytes withSegment(Bytes jpeg, const Bytes& segment) {
  jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
  return jpeg;
}

}  // namespace engine::test
