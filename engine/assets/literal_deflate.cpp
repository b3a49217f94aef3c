#include "engine/assets/literal_deflate.h"

#include <algorithm>
#include <array>
#include <cstring>

// The block layout is RFC 1951's: a dynamic-Huffman header (the code lengths of
// the literal/length and distance codes, themselves run-length and Huffman
// coded), the literals, the end-of-block code.

namespace engine {
namespace {

constexpr int kEndOfBlock = 256;
constexpr int kLiteralCodes = 257;  // the bytes and the end of block; no lengths are used
// No distance is ever sent, but like zlib we declare two one-bit codes: some
// decoders refuse a block without any.
constexpr int kDistanceCodes = 2;
constexpr int kMaxCodeBits = 15;
constexpr int kMaxCodeLengthCodeBits = 7;
constexpr int kCodeLengthCodes = 19;
// The order in which the code-length code's own lengths are sent.
constexpr std::array<std::uint8_t, kCodeLengthCodes> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                         11, 4,  12, 3, 13, 2, 14, 1, 15};

// Huffman code lengths of at most maxBits for symbols with these counts;
// unused symbols get 0. The lengths always make a complete code, with at least
// two symbols, as decoders expect.
template <std::size_t N>
std::array<std::uint8_t, N> codeLengths(const std::array<std::uint32_t, N>& counts, int maxBits) {
  std::vector<int> symbols;  // the used symbols, rarest first (ties by symbol, so the result is fixed)
  for (int s = 0; s < int(N); ++s)
    if (counts[s]) symbols.push_back(s);
  for (int s = 0; symbols.size() < 2; ++s)
    if (!counts[s]) symbols.push_back(s);
  std::stable_sort(symbols.begin(), symbols.end(), [&](int a, int b) { return counts[a] < counts[b]; });

  // Huffman's tree by two queues: the sorted leaves, and the inner nodes in the
  // order they are made, which is also by weight.
  const int leaves = int(symbols.size());
  std::vector<std::uint64_t> weight(2 * leaves - 1);
  std::vector<int> parent(2 * leaves - 1, -1);
  for (int i = 0; i < leaves; ++i) weight[i] = counts[symbols[i]];
  int nextLeaf = 0, nextInner = leaves;
  auto takeLightest = [&](int made) {
    bool leaf = nextLeaf < leaves && (nextInner == made || weight[nextLeaf] <= weight[nextInner]);
    return leaf ? nextLeaf++ : nextInner++;
  };
  for (int made = leaves; made < 2 * leaves - 1; ++made) {
    int a = takeLightest(made), b = takeLightest(made);
    weight[made] = weight[a] + weight[b];
    parent[a] = parent[b] = made;
  }
  std::vector<int> depth(2 * leaves - 1, 0);
  std::array<int, 64> perLength{};
  for (int node = 2 * leaves - 3; node >= 0; --node) depth[node] = depth[parent[node]] + 1;
  for (int i = 0; i < leaves; ++i) ++perLength[std::min(depth[i], maxBits + 1)];

  // Too long codes: cut them to maxBits, then lengthen the longest shorter
  // ones until the code is complete again (the lengths' Kraft sum is one).
  for (int bits = maxBits + 1; bits < int(perLength.size()); ++bits) perLength[maxBits] += perLength[bits];
  std::uint64_t kraft = 0;  // in units of 2^-maxBits
  for (int bits = 1; bits <= maxBits; ++bits) kraft += std::uint64_t(perLength[bits]) << (maxBits - bits);
  for (; kraft > (1u << maxBits); --kraft) {
    --perLength[maxBits];
    for (int bits = maxBits - 1; bits > 0; --bits)
      if (perLength[bits]) {
        --perLength[bits];
        perLength[bits + 1] += 2;
        break;
      }
  }

  // The most frequent symbols take the shortest lengths.
  std::array<std::uint8_t, N> lengths{};
  int bits = 1;
  for (int i = leaves - 1; i >= 0; --i) {
    while (perLength[bits] == 0) ++bits;
    --perLength[bits];
    lengths[symbols[i]] = static_cast<std::uint8_t>(bits);
  }
  return lengths;
}

// The canonical codes for the lengths, bit-reversed since deflate sends
// Huffman codes from their top bit but packs bits from the bottom.
template <std::size_t N>
std::array<std::uint16_t, N> canonicalCodes(const std::array<std::uint8_t, N>& lengths) {
  std::array<int, kMaxCodeBits + 1> perLength{};
  for (std::uint8_t length : lengths) ++perLength[length];
  perLength[0] = 0;
  std::array<std::uint32_t, kMaxCodeBits + 2> next{};
  for (int bits = 1; bits <= kMaxCodeBits; ++bits) next[bits + 1] = (next[bits] + perLength[bits]) << 1;
  std::array<std::uint16_t, N> codes{};
  for (std::size_t s = 0; s < N; ++s) {
    if (!lengths[s]) continue;
    const std::uint32_t code = next[lengths[s]]++;
    std::uint32_t reversed = 0;
    for (int b = 0; b < lengths[s]; ++b) reversed |= (code >> b & 1) << (lengths[s] - 1 - b);
    codes[s] = static_cast<std::uint16_t>(reversed);
  }
  return codes;
}

// Packs bits from the bottom of each byte up, into a buffer sized beforehand
// with 8 bytes to spare, so whole words can be stored.
class BitWriter {
 public:
  explicit BitWriter(std::uint8_t* out) : out_(out) {}
  void put(std::uint64_t bits, int count) {
    buffer_ |= bits << used_;
    used_ += count;
    flushBytes();
  }
  // Up to 48 bits between calls (with at most 7 left over from the last).
  void flushBytes() {
    std::memcpy(out_, &buffer_, sizeof buffer_);
    out_ += used_ >> 3;
    buffer_ = used_ >= 64 ? 0 : buffer_ >> (used_ & ~7);
    used_ &= 7;
  }
  void addWithoutFlush(std::uint64_t bits, int count) {
    buffer_ |= bits << used_;
    used_ += count;
  }
  // Pads with zero bits to a byte boundary; returns the end of the output.
  std::uint8_t* finish() {
    if (used_) *out_++ = static_cast<std::uint8_t>(buffer_);
    buffer_ = 0, used_ = 0;
    return out_;
  }

 private:
  std::uint8_t* out_;
  std::uint64_t buffer_ = 0;
  int used_ = 0;
};

struct CodeLengthSymbol {
  std::uint8_t symbol, extraBits, extra;
};

// The code lengths as deflate sends them: runs of zeros as 17 and 18, other
// repeats of the previous length as 16.
std::vector<CodeLengthSymbol> runLengthCoded(std::span<const std::uint8_t> lengths) {
  std::vector<CodeLengthSymbol> out;
  for (std::size_t i = 0; i < lengths.size();) {
    const std::uint8_t length = lengths[i];
    std::size_t run = 1;
    while (i + run < lengths.size() && lengths[i + run] == length) ++run;
    i += run;
    if (length == 0) {
      for (; run >= 11; run -= std::min<std::size_t>(run, 138))
        out.push_back({18, 7, static_cast<std::uint8_t>(std::min<std::size_t>(run, 138) - 11)});
      if (run >= 3) out.push_back({17, 3, static_cast<std::uint8_t>(run - 3)}), run = 0;
    } else {
      out.push_back({length, 0, 0}), --run;
      for (; run >= 3; run -= std::min<std::size_t>(run, 6))
        out.push_back({16, 2, static_cast<std::uint8_t>(std::min<std::size_t>(run, 6) - 3)});
    }
    for (; run > 0; --run) out.push_back({length, 0, 0});
  }
  return out;
}

}  // namespace

ByteCounts countBytes(std::span<const std::uint8_t> bytes) {
  // Four tables, so that runs of one value do not wait on one counter.
  std::array<ByteCounts, 4> partial{};
  std::size_t i = 0;
  for (; i + 4 <= bytes.size(); i += 4)
    for (std::size_t k = 0; k < 4; ++k) ++partial[k][bytes[i + k]];
  for (; i < bytes.size(); ++i) ++partial[0][bytes[i]];
  ByteCounts counts{};
  for (int b = 0; b < 256; ++b) counts[b] = partial[0][b] + partial[1][b] + partial[2][b] + partial[3][b];
  return counts;
}

void deflateLiterals(std::span<const std::uint8_t> bytes, bool last, std::vector<std::uint8_t>& out) {
  deflateLiterals(bytes, countBytes(bytes), last, out);
}

void deflateLiterals(std::span<const std::uint8_t> bytes, const ByteCounts& byteCounts, bool last,
                     std::vector<std::uint8_t>& out) {
  std::array<std::uint32_t, kLiteralCodes> counts{};
  std::copy(byteCounts.begin(), byteCounts.end(), counts.begin());
  counts[kEndOfBlock] = 1;
  const auto lengths = codeLengths(counts, kMaxCodeBits);
  const auto codes = canonicalCodes(lengths);

  std::array<std::uint8_t, kLiteralCodes + kDistanceCodes> allLengths{};
  std::copy(lengths.begin(), lengths.end(), allLengths.begin());
  std::fill(allLengths.begin() + kLiteralCodes, allLengths.end(), std::uint8_t{1});
  const auto lengthSymbols = runLengthCoded(allLengths);
  std::array<std::uint32_t, kCodeLengthCodes> lengthCounts{};
  for (const auto& s : lengthSymbols) ++lengthCounts[s.symbol];
  const auto lengthCodeLengths = codeLengths(lengthCounts, kMaxCodeLengthCodeBits);
  const auto lengthCodes = canonicalCodes(lengthCodeLengths);
  int sentLengthCodes = kCodeLengthCodes;
  while (sentLengthCodes > 4 && lengthCodeLengths[kCodeLengthOrder[sentLengthCodes - 1]] == 0) --sentLengthCodes;

  // The literals' bits, and room for the header (at most 259 lengths of 7 + 7
  // bits), the stored block and a word to spare.
  std::uint64_t literalBits = 0;
  for (int s = 0; s < kLiteralCodes; ++s) literalBits += std::uint64_t(counts[s]) * lengths[s];
  const std::size_t start = out.size();
  out.resize(start + literalBits / 8 + 1024);
  BitWriter writer(out.data() + start);
  writer.put(last ? 1 : 0, 1);
  writer.put(2, 2);  // dynamic Huffman codes
  writer.put(kLiteralCodes - 257, 5);
  writer.put(kDistanceCodes - 1, 5);
  writer.put(sentLengthCodes - 4, 4);
  for (int i = 0; i < sentLengthCodes; ++i) writer.put(lengthCodeLengths[kCodeLengthOrder[i]], 3);
  for (const auto& s : lengthSymbols) {
    writer.put(lengthCodes[s.symbol], lengthCodeLengths[s.symbol]);
    writer.put(s.extra, s.extraBits);
  }

  // The hot loop: each byte's code and length in one word, and three literals
  // of at most 15 bits beside the 7 bits a flush may leave.
  std::array<std::uint32_t, 256> literal{};
  for (int b = 0; b < 256; ++b) literal[b] = codes[b] | std::uint32_t{lengths[b]} << 16;
  auto add = [&](std::uint8_t byte) { writer.addWithoutFlush(literal[byte] & 0xFFFF, int(literal[byte] >> 16)); };
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    add(bytes[i]), add(bytes[i + 1]), add(bytes[i + 2]);
    writer.flushBytes();
  }
  for (; i < bytes.size(); ++i) add(bytes[i]), writer.flushBytes();
  writer.put(codes[kEndOfBlock], lengths[kEndOfBlock]);
  if (!last) writer.put(0, 3);  // an empty stored block: its header, then LEN 0 and NLEN 0xFFFF on a byte boundary
  std::uint8_t* end = writer.finish();
  if (!last) end = std::copy_n(std::array<std::uint8_t, 4>{0, 0, 0xFF, 0xFF}.begin(), 4, end);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

}  // namespace engine
