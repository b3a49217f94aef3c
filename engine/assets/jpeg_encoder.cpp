#include <turbojpeg.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/assets/jpeg_codec.h"

// A JPEG's entropy-coded data runs as one stream, so libjpeg encodes on one thread. With
// restart markers the stream restarts every few MCU rows: each strip of rows is encoded
// on its own, as a whole file, and the files' streams are joined with RSTn markers under
// the first one's headers. Chroma is averaged within 2x2 blocks that never straddle a
// strip, so the pictures decode to exactly what one stream gives.

namespace engine {
namespace {

constexpr int kMcuSide = 16;                    // 4:2:0
constexpr int kStripRows = 8 * kMcuSide;        // strips do not depend on the thread count
constexpr int kLargestRestartInterval = 65535;  // MCUs, a 16-bit field

using Bytes = std::vector<std::uint8_t>;

struct TurboJpegCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};

std::optional<Bytes> encodeRows(const Image& image, int firstRow, int rows, int quality) {
  std::unique_ptr<void, TurboJpegCloser> encoder(tjInitCompress());
  if (!encoder) return std::nullopt;
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  const int failed = tjCompress2(encoder.get(), image.row(firstRow), image.width, 0, rows, TJPF_RGBA, &jpeg, &size,
                                 TJSAMP_420, quality, 0);
  std::unique_ptr<unsigned char, decltype(&tjFree)> owned(jpeg, tjFree);
  if (failed || !jpeg) return std::nullopt;
  return Bytes(jpeg, jpeg + size);
}

// Where the parts of a file that tjCompress2 wrote lie: the frame header's height field,
// the start-of-scan marker, and the entropy-coded data up to the end-of-image marker.
struct FileParts {
  std::size_t heightField = 0, scanMarker = 0, dataBegin = 0, dataEnd = 0;
};

std::optional<FileParts> partsOf(const Bytes& file) {
  FileParts parts;
  std::size_t at = 2;  // past SOI
  while (at + 4 <= file.size() && file[at] == 0xFF) {
    const std::uint8_t marker = file[at + 1];
    const std::size_t length = std::size_t(file[at + 2]) << 8 | file[at + 3];
    if (marker == 0xC0) parts.heightField = at + 5;
    if (marker == 0xDA) {
      parts.scanMarker = at;
      parts.dataBegin = at + 2 + length;
      break;
    }
    at += 2 + length;
  }
  if (!parts.heightField || !parts.dataBegin || file.size() < parts.dataBegin + 2 || file[file.size() - 2] != 0xFF ||
      file[file.size() - 1] != 0xD9)
    return std::nullopt;
  parts.dataEnd = file.size() - 2;
  return parts;
}

std::optional<Bytes> encodeInStrips(const Image& image, int quality, ThreadPool& pool) {
  const int strips = (image.height + kStripRows - 1) / kStripRows;
  std::vector<std::optional<Bytes>> files(static_cast<std::size_t>(strips));
  pool.run(strips, [&](int i) {
    files[i] = encodeRows(image, i * kStripRows, std::min(kStripRows, image.height - i * kStripRows), quality);
  });
  std::vector<FileParts> parts;
  for (const auto& file : files) {
    std::optional<FileParts> p = file ? partsOf(*file) : std::nullopt;
    if (!p) return std::nullopt;
    parts.push_back(*p);
  }
  const Bytes& first = *files[0];
  const int mcus = (image.width + kMcuSide - 1) / kMcuSide * (kStripRows / kMcuSide);
  Bytes out(first.begin(), first.begin() + long(parts[0].scanMarker));
  out[parts[0].heightField] = static_cast<std::uint8_t>(image.height >> 8);
  out[parts[0].heightField + 1] = static_cast<std::uint8_t>(image.height);
  out.insert(out.end(), {0xFF, 0xDD, 0, 4, static_cast<std::uint8_t>(mcus >> 8), static_cast<std::uint8_t>(mcus)});
  out.insert(out.end(), first.begin() + long(parts[0].scanMarker), first.begin() + long(parts[0].dataBegin));
  for (int i = 0; i < strips; ++i) {
    if (i > 0) out.insert(out.end(), {0xFF, static_cast<std::uint8_t>(0xD0 + (i - 1) % 8)});
    const Bytes& file = *files[i];
    out.insert(out.end(), file.begin() + long(parts[i].dataBegin), file.begin() + long(parts[i].dataEnd));
  }
  out.insert(out.end(), {0xFF, 0xD9});
  return out;
}

}  // namespace

std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality, ThreadPool* pool) {
  if (image.empty()) return {};
  quality = std::clamp(quality, 1, 100);
  const int mcusPerRow = (image.width + kMcuSide - 1) / kMcuSide;
  if (pool && pool->threadCount() > 1 && image.height > kStripRows &&
      mcusPerRow * (kStripRows / kMcuSide) <= kLargestRestartInterval)
    if (std::optional<Bytes> joined = encodeInStrips(image, quality, *pool)) return std::move(*joined);
  return encodeRows(image, 0, image.height, quality).value_or(Bytes{});
}

}  // namespace engine
