/*
 * Reads regular files under a size cap and reports failures as text. openRegularFile checks the
 * path, then the kind and size of the opened file, and hands out a stream that counts its
 * remaining allowance down. readRegularFile drains such a stream into one string, so both entry
 * points refuse the same things.
 */
#include "engine/platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

std::string errorText(int errorNumber) { return std::generic_category().message(errorNumber); }
std::string tooLarge(std::size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

// Owns the descriptor and closes it on destruction; a copy would close it twice, so copying is
// deleted.
class RegularFileStream final : public ByteSource {
 public:
  RegularFileStream(int descriptor, std::size_t maxBytes)
      : descriptor_(descriptor), maxBytes_(maxBytes), room_(maxBytes) {}
  ~RegularFileStream() override { ::close(descriptor_); }
  RegularFileStream(const RegularFileStream&) = delete;
  RegularFileStream& operator=(const RegularFileStream&) = delete;

  std::optional<std::size_t> read(std::span<std::uint8_t> into) override {
    // A failure is final: later reads fail too, and the first reason is kept.
    if (!problem_.empty()) return std::nullopt;
    // One byte past the cap tells a file that grew from one that ends there.
    const std::size_t wanted = std::min(into.size(), room_ + 1);
    for (;;) {
      const ssize_t count = ::read(descriptor_, into.data(), wanted);
      // A signal arrived before any data was read; nothing is lost by trying again.
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) {
        problem_ = errorText(errno);
        return std::nullopt;
      }
      // With a cap of 10 and 10 bytes read, room_ is 0 and one byte is requested: getting 0 means
      // the end, getting 1 means the file is too large.
      if (static_cast<std::size_t>(count) > room_) {
        problem_ = tooLarge(maxBytes_);
        return std::nullopt;
      }
      room_ -= static_cast<std::size_t>(count);
      return static_cast<std::size_t>(count);
    }
  }
  std::string problem() const override { return problem_; }

 private:
  int descriptor_;
  std::size_t maxBytes_;
  std::size_t room_;  // how many more bytes the cap allows
  std::string problem_;
};

RegularFileOpen refused(std::string problem) { return {nullptr, 0, std::move(problem)}; }

}  // namespace

RegularFileOpen openRegularFile(const std::string& path, std::size_t maxBytes) {
  // c_str() would end at an embedded NUL and open a different, shorter path.
  if (path.empty() || path.find('\0') != std::string::npos) return refused(errorText(EINVAL));
  // O_NONBLOCK lets open() return at once on a FIFO; regular files ignore it.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) return refused(errorText(errno));
  // Wrapped before the checks so that each refusal below closes the descriptor.
  auto file = std::make_unique<RegularFileStream>(descriptor, maxBytes);
  struct stat status {};
  // Asks about the open descriptor, not the path, so the answer holds even if the path is replaced
  // meanwhile.
  if (::fstat(descriptor, &status) != 0) return refused(errorText(errno));
  if (S_ISDIR(status.st_mode)) return refused(errorText(EISDIR));
  if (!S_ISREG(status.st_mode)) return refused("not a regular file");
  // The sign is tested first because a negative size would turn huge in the unsigned cast.
  if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > maxBytes) return refused(tooLarge(maxBytes));
  return {std::move(file), static_cast<std::size_t>(status.st_size), {}};
}

RegularFileRead readRegularFile(const std::string& path, std::size_t maxBytes) {
  RegularFileOpen opened = openRegularFile(path, maxBytes);
  if (!opened.file) return {std::nullopt, std::move(opened.problem)};
  std::string bytes;
  // The size is only a hint for the allocation; the loop runs until a read returns 0.
  bytes.reserve(opened.size);
  std::uint8_t buffer[65536];
  for (;;) {
    const std::optional<std::size_t> count = opened.file->read(buffer);
    // Bytes gathered so far are dropped, so callers get the whole file or none of it.
    if (!count) return {std::nullopt, opened.file->problem()};
    if (*count == 0) break;
    bytes.append(reinterpret_cast<const char*>(buffer), *count);
  }
  return {std::move(bytes), {}};
}

}  // namespace engine
