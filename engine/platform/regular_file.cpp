#include "engine/platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {
namespace {

RegularFileRead refused(std::string problem) { return {std::nullopt, std::move(problem)}; }
RegularFileRead failed(int errorNumber) { return refused(std::generic_category().message(errorNumber)); }
RegularFileRead tooLarge(std::size_t maxBytes) { return refused("larger than " + std::to_string(maxBytes) + " bytes"); }

class Descriptor {
 public:
  explicit Descriptor(int number) : number_(number) {}
  ~Descriptor() {
    if (number_ >= 0) ::close(number_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return number_; }

 private:
  int number_;
};

}  // namespace

RegularFileRead readRegularFile(const std::string& path, std::size_t maxBytes) {
  if (path.empty() || path.find('\0') != std::string::npos) return failed(EINVAL);
  // O_NONBLOCK lets open() return at once on a FIFO; regular files ignore it.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) return failed(errno);
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return failed(errno);
  if (S_ISDIR(status.st_mode)) return failed(EISDIR);
  if (!S_ISREG(status.st_mode)) return refused("not a regular file");
  if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > maxBytes) return tooLarge(maxBytes);

  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  for (;;) {
    // One byte past the cap tells a file that grew from one that ends there.
    const std::size_t room = maxBytes - bytes.size();
    const std::size_t wanted = room < sizeof buffer ? room + 1 : sizeof buffer;
    const ssize_t count = ::read(file.get(), buffer, wanted);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return failed(errno);
    if (count == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(count));
    if (bytes.size() > maxBytes) return tooLarge(maxBytes);
  }
  return {std::move(bytes), {}};
}

}  // namespace engine
