#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>

namespace engine {

// Bytes read front to back a chunk at a time, so that a large file is never held in
// memory whole while it is decoded.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills up to into.size() bytes and says how many; 0 at the end; empty when reading
  // failed, and then problem() says why.
  virtual std::optional<std::size_t> read(std::span<std::uint8_t> into) = 0;
  virtual std::string problem() const = 0;
};

// Bytes that are in memory already; the caller keeps them alive.
class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::span<const std::uint8_t> bytes) : rest_(bytes) {}
  std::optional<std::size_t> read(std::span<std::uint8_t> into) override {
    const std::size_t count = std::min(into.size(), rest_.size());
    if (count > 0) std::memcpy(into.data(), rest_.data(), count);
    rest_ = rest_.subspan(count);
    return count;
  }
  std::string problem() const override { return {}; }

 private:
  std::span<const std::uint8_t> rest_;
};

}  // namespace engine
