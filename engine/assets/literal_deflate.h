#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Deflate for bytes that hold no repeats worth finding, such as camera noise
// after PNG filtering: every byte goes out as a literal, with a Huffman code
// made for these bytes (what zlib's Z_HUFFMAN_ONLY writes, in a fifth of its
// time: zlib tallies and buffers every symbol on the way). Appends one dynamic
// block to `out`. Unless it is the `last`, an empty stored block follows, as
// zlib's sync flush writes, so the output ends on a byte boundary and the next
// block can be appended after it.
void deflateLiterals(std::span<const std::uint8_t> bytes, bool last, std::vector<std::uint8_t>& out);

using ByteCounts = std::array<std::uint32_t, 256>;
// How often each byte value occurs (fewer than 2^32 bytes).
ByteCounts countBytes(std::span<const std::uint8_t> bytes);
// The same, with the counts already made.
void deflateLiterals(std::span<const std::uint8_t> bytes, const ByteCounts& counts, bool last,
                     std::vector<std::uint8_t>& out);

}  // namespace engine
