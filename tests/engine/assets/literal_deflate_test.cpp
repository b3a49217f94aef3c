#include "engine/assets/literal_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// zlib's inflate of a raw deflate stream; empty when it refuses the stream or
// the stream does not end where the bytes do.
Bytes inflateRaw(const Bytes& stream, std::size_t expectedSize) {
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return {};
  Bytes out(expectedSize + 1);
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&z, Z_FINISH);
  const bool whole = result == Z_STREAM_END && z.avail_in == 0;
  out.resize(out.size() - z.avail_out);
  inflateEnd(&z);
  return whole ? out : Bytes{};
}

Bytes repeated(std::uint8_t value, std::size_t count) { return Bytes(count, value); }

TEST(LiteralDeflate, ZlibInflatesBlocksOfEveryShape) {
  Bytes everyValue;
  for (int i = 0; i < 256 * 40; ++i) everyValue.push_back(static_cast<std::uint8_t>(i * 7));
  // Counts doubling from symbol to symbol make Huffman codes of 18 bits, longer
  // than the 15 deflate allows, so the lengths must be cut.
  Bytes skewed;
  for (int symbol = 0; symbol < 18; ++symbol)
    skewed.insert(skewed.end(), std::size_t{1} << symbol, static_cast<std::uint8_t>(symbol * 11));
  Bytes noise;
  std::uint32_t state = 7;
  for (int i = 0; i < 200000; ++i)
    noise.push_back(static_cast<std::uint8_t>((state = state * 1664525u + 1013904223u) >> 24));

  const struct Case {
    const char* name;
    std::vector<Bytes> blocks;
  } cases[] = {
      {"one byte", {{42}}},
      {"one value", {repeated(0, 5000)}},
      {"two values", {{1, 2, 1, 1, 2}}},
      {"every value", {everyValue}},
      {"skewed beyond 15 bits", {skewed}},
      {"noise", {noise}},
      {"blocks one after another", {noise, {9}, repeated(3, 100), everyValue}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes stream, expected;
    for (std::size_t b = 0; b < c.blocks.size(); ++b) {
      deflateLiterals(c.blocks[b], b + 1 == c.blocks.size(), stream);
      expected.insert(expected.end(), c.blocks[b].begin(), c.blocks[b].end());
    }
    EXPECT_EQ(inflateRaw(stream, expected.size()), expected);
  }
}

TEST(LiteralDeflate, CodesNoiseAsTightlyAsZlibHuffmanOnly) {
  // Eight values, the first four four times as common as the rest: 2.6 bits a byte at best.
  Bytes bytes;
  std::uint32_t state = 11;
  for (int i = 0; i < 100000; ++i) {
    state = state * 1664525u + 1013904223u;
    const int pick = static_cast<int>(state >> 27);  // 0-31
    bytes.push_back(static_cast<std::uint8_t>(pick < 16 ? pick / 4 : 4 + (pick - 16) / 4));
  }
  Bytes ours;
  deflateLiterals(bytes, true, ours);
  Bytes zlib(compressBound(static_cast<uLong>(bytes.size())));
  z_stream z{};
  ASSERT_EQ(deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_HUFFMAN_ONLY), Z_OK);
  z.next_in = bytes.data();
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = zlib.data();
  z.avail_out = static_cast<uInt>(zlib.size());
  ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  const std::size_t zlibSize = zlib.size() - z.avail_out;
  deflateEnd(&z);
  EXPECT_LE(ours.size(), zlibSize + zlibSize / 100);
}

}  // namespace
}  // namespace engine
