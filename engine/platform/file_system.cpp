/*
 * Supplies the default way to open a file in chunks: read it whole within the limit, then serve it
 * from memory. A failed read gives a null pointer.
 */
#include "engine/platform/file_system.h"

namespace engine {
namespace {

class OwnedBytes final : public ByteSource {
 public:
  explicit OwnedBytes(std::string bytes)
      : bytes_(std::move(bytes)), rest_({reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size()}) {}
  std::optional<std::size_t> read(std::span<std::uint8_t> into) override { return rest_.read(into); }
  std::string problem() const override { return {}; }

 private:
  // Must stay declared before rest_, which is initialised from a pointer into this string.
  std::string bytes_;
  MemoryByteSource rest_;
};

}  // namespace

std::unique_ptr<ByteSource> FileSystem::openUpTo(const std::string& path, std::size_t maxBytes) const {
  std::optional<std::string> bytes = readUpTo(path, maxBytes);
  if (!bytes) return nullptr;
  return std::make_unique<OwnedBytes>(std::move(*bytes));
}

}  // namespace engine
