#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>

#include "engine/assets/literal_deflate.h"
#include "engine/assets/png_codec.h"
#include "engine/assets/png_row_filter.h"
#include "engine/assets/rgba_rows.h"

// PNG encoding is deflate-bound, and neither libspng nor libpng can spread deflate over
// cores, so we write the (simple) container ourselves. The filtered scanlines are cut
// into strips that deflate in parallel, each primed with the 32 KiB before it as its
// dictionary (as pigz does), so the file is barely larger than a single-stream one.
// Photos (no level asked for) send noisy strips as literals with our own coder and
// flat ones through zlib's run-length matching; a level asks zlib for every strip.
// Checksums come from libdeflate, several times faster than zlib's.

namespace engine {
namespace {

constexpr std::size_t kStripTargetBytes = 128 << 10;
constexpr std::size_t kDeflateWindow = 32 << 10;

struct Layout {
  int width = 0, height = 0, channels = 0;
  std::size_t rowBytes = 0;     // raw pixel bytes in one row
  std::size_t filteredRow = 0;  // with the filter-type byte
  int rowsPerStrip = 0;
  int strips = 0;
};

Layout layoutFor(const Image& image) {
  Layout layout;
  layout.width = image.width;
  layout.height = image.height;
  layout.channels = allOpaque(image.rgba.data(), image.rgba.size() / 4) ? 3 : 4;
  layout.rowBytes = static_cast<std::size_t>(image.width) * layout.channels;
  layout.filteredRow = layout.rowBytes + 1;
  layout.rowsPerStrip = static_cast<int>(std::max<std::size_t>(1, kStripTargetBytes / layout.filteredRow));
  layout.strips = (image.height + layout.rowsPerStrip - 1) / layout.rowsPerStrip;
  return layout;
}

// Row y as the encoder's pixel format: the image row itself for RGBA, else packed RGB.
const std::uint8_t* encodedRow(const Image& image, const Layout& layout, int y, std::vector<std::uint8_t>& packed) {
  const std::uint8_t* source = image.row(y);
  if (layout.channels == 4) return source;
  packed.resize(layout.rowBytes);
  packRgb(source, static_cast<std::size_t>(layout.width), packed.data());
  return packed.data();
}

void filterStrip(const Image& image, const Layout& layout, PngFilter filter, int strip, std::uint8_t* filtered) {
  PngRowFilter rowFilter(filter, layout.channels, layout.rowBytes);
  std::vector<std::uint8_t> packedA, packedB;
  int first = strip * layout.rowsPerStrip;
  int last = std::min(layout.height, first + layout.rowsPerStrip);
  const std::uint8_t* above = first > 0 ? encodedRow(image, layout, first - 1, packedA) : nullptr;
  for (int y = first; y < last; ++y) {
    const std::uint8_t* row = encodedRow(image, layout, y, packedB);
    rowFilter.apply(row, above, filtered + static_cast<std::size_t>(y) * layout.filteredRow);
    above = row;
    std::swap(packedA, packedB);  // `above` keeps pointing at the row just filtered
  }
}

struct DeflatedStrip {
  std::vector<std::uint8_t> bytes;
  uLong adler = 1;
  std::size_t inputSize = 0;
};

// zlib's settings for an encode; without a level each strip picks its own strategy.
struct Deflate {
  int level = 1;
  std::optional<int> strategy;
};

Deflate deflateFor(const PngEncodeOptions& options) {
  if (!options.compressionLevel) return {};
  // Z_FILTERED drops the short matches that camera noise makes worthless: at levels 4+
  // it shrinks such frames by ~10 % and is as fast (libpng and libspng default to it too).
  return {std::clamp(*options.compressionLevel, 0, 9), Z_FILTERED};
}

// Camera noise leaves nothing for a match search to find, so sending every
// byte as a literal is fastest and, on noisy frames, smallest too; flat areas
// filter to runs of zeros, which only run-length matching packs well. Decided by
// the strip's content, so the file still does not depend on the threads.
bool mostlyFlat(const ByteCounts& counts, std::size_t size) { return std::size_t{counts[0]} * 4 > size * 3; }

DeflatedStrip deflateStrip(std::span<const std::uint8_t> stream, std::size_t begin, std::size_t end, Deflate settings) {
  DeflatedStrip strip;
  strip.inputSize = end - begin;
  const auto input = stream.subspan(begin, strip.inputSize);
  strip.adler = libdeflate_adler32(1, input.data(), input.size());
  const bool lastStrip = end == stream.size();
  if (!settings.strategy) {
    const ByteCounts counts = countBytes(input);
    if (!mostlyFlat(counts, input.size())) {
      deflateLiterals(input, counts, lastStrip, strip.bytes);
      return strip;
    }
  }
  z_stream z{};
  // Raw deflate: the zlib header and checksum are written once around all strips.
  if (deflateInit2(&z, settings.level, Z_DEFLATED, -15, 8, settings.strategy.value_or(Z_RLE)) != Z_OK)
    throw std::bad_alloc();
  std::size_t dictionaryStart = begin > kDeflateWindow ? begin - kDeflateWindow : 0;
  if (begin > 0) deflateSetDictionary(&z, stream.data() + dictionaryStart, static_cast<uInt>(begin - dictionaryStart));
  // A sync flush ends each strip on a byte boundary without closing the stream.
  const int flush = lastStrip ? Z_FINISH : Z_SYNC_FLUSH;
  strip.bytes.resize(deflateBound(&z, static_cast<uLong>(strip.inputSize)) + 16);
  z.next_in = const_cast<Bytef*>(input.data());
  z.avail_in = static_cast<uInt>(input.size());
  std::size_t produced = 0;
  for (;;) {
    z.next_out = strip.bytes.data() + produced;
    z.avail_out = static_cast<uInt>(strip.bytes.size() - produced);
    int result = deflate(&z, flush);
    produced = strip.bytes.size() - z.avail_out;
    if (lastStrip ? result == Z_STREAM_END : (z.avail_in == 0 && z.avail_out > 0)) break;
    strip.bytes.resize(strip.bytes.size() * 2);
  }
  deflateEnd(&z);
  strip.bytes.resize(produced);
  return strip;
}

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendChunk(std::vector<std::uint8_t>& png, const char (&type)[5],
                 std::initializer_list<std::span<const std::uint8_t>> parts) {
  std::size_t length = 0;
  for (auto part : parts) length += part.size();
  appendBigEndian(png, static_cast<std::uint32_t>(length));
  const auto* typeBytes = reinterpret_cast<const Bytef*>(type);
  png.insert(png.end(), typeBytes, typeBytes + 4);
  std::uint32_t crc = libdeflate_crc32(0, typeBytes, 4);
  for (auto part : parts) {
    if (part.empty()) continue;  // a null buffer would start the checksum again
    png.insert(png.end(), part.begin(), part.end());
    crc = libdeflate_crc32(crc, part.data(), part.size());
  }
  appendBigEndian(png, static_cast<std::uint32_t>(crc));
}

std::array<std::uint8_t, 2> zlibHeader(int level) {
  const int compressionMethod = 0x78;  // deflate, 32 KiB window
  const int levelHint = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
  int flags = levelHint << 6;
  flags += 31 - (compressionMethod * 256 + flags) % 31;
  return {static_cast<std::uint8_t>(compressionMethod), static_cast<std::uint8_t>(flags)};
}

std::vector<std::uint8_t> assemblePng(const Layout& layout, const std::vector<DeflatedStrip>& strips, int level) {
  std::vector<std::uint8_t> ihdr;
  appendBigEndian(ihdr, static_cast<std::uint32_t>(layout.width));
  appendBigEndian(ihdr, static_cast<std::uint32_t>(layout.height));
  const std::uint8_t colourType = layout.channels == 4 ? 6 : 2;
  ihdr.insert(ihdr.end(), {8, colourType, 0, 0, 0});  // 8 bits, deflate, standard filters, no interlace

  const auto header = zlibHeader(level);
  uLong adler = 1;
  for (const auto& strip : strips) adler = adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.inputSize));
  std::vector<std::uint8_t> trailer;
  appendBigEndian(trailer, static_cast<std::uint32_t>(adler));

  std::size_t total = 64;
  for (const auto& strip : strips) total += strip.bytes.size() + 12;
  std::vector<std::uint8_t> png;
  png.reserve(total);
  png.insert(png.end(), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
  appendChunk(png, "IHDR", {ihdr});
  // One IDAT per strip keeps every chunk small; the zlib header opens the first and
  // the checksum closes the last.
  using Bytes = std::span<const std::uint8_t>;
  for (std::size_t i = 0; i < strips.size(); ++i) {
    Bytes opening = i == 0 ? Bytes(header) : Bytes();
    Bytes closing = i + 1 == strips.size() ? Bytes(trailer) : Bytes();
    appendChunk(png, "IDAT", {opening, strips[i].bytes, closing});
  }
  appendChunk(png, "IEND", {});
  return png;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image, const PngEncodeOptions& options) {
  if (image.empty()) return {};
  const Layout layout = layoutFor(image);
  const Deflate settings = deflateFor(options);
  auto runStrips = [&](const std::function<void(int)>& job) {
    if (options.pool)
      options.pool->run(layout.strips, job);
    else
      for (int strip = 0; strip < layout.strips; ++strip) job(strip);
  };

  // Deflate needs the filtered bytes before each strip as its dictionary, so all
  // filtering finishes first.
  std::vector<std::uint8_t> filtered(layout.filteredRow * layout.height);
  runStrips([&](int strip) { filterStrip(image, layout, options.filter, strip, filtered.data()); });

  std::vector<DeflatedStrip> strips(layout.strips);
  const std::size_t stripBytes = layout.rowsPerStrip * layout.filteredRow;
  runStrips([&](int strip) {
    std::size_t begin = strip * stripBytes;
    strips[strip] = deflateStrip(filtered, begin, std::min(filtered.size(), begin + stripBytes), settings);
  });
  return assemblePng(layout, strips, settings.level);
}

}  // namespace engine
