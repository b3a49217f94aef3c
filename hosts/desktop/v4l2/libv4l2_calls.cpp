/*
 * Carries out the device calls through libv4l2, except for two that go straight to the system. The
 * capability query uses a short-lived descriptor of its own that libv4l2 never sees, and poll()
 * waits on the real descriptor that open() registered with the library.
 */
#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

#include "hosts/desktop/v4l2/video_device_calls.h"

namespace hosts {
namespace {

class Libv4l2Calls final : public VideoDeviceCalls {
 public:
  bool queryCapability(const std::string& path, v4l2_capability& capability) override {
    // Non-blocking, so a stray FIFO or a busy device cannot hold up the caller.
    int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int result;
    do {
      result = ::ioctl(fd, VIDIOC_QUERYCAP, &capability);
    } while (result < 0 && errno == EINTR);
    // close() may overwrite errno, and V4l2Device reads it to tell ENOTTY from other failures.
    int error = errno;
    ::close(fd);
    errno = error;
    return result >= 0;
  }

  int open(const std::string& path) override {
    int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (v4l2_fd_open(fd, 0) < 0) {
      // A descriptor libv4l2 did not take over is still ours to close, again without losing the
      // errno that explains the failure.
      int error = errno;
      ::close(fd);
      errno = error;
      return -1;
    }
    return fd;
  }

  void close(int fd) override { v4l2_close(fd); }
  int ioctl(int fd, unsigned long request, void* argument) override { return v4l2_ioctl(fd, request, argument); }

  void* map(int fd, std::size_t length, std::int64_t offset) override {
    return v4l2_mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, offset);
  }

  void unmap(void* start, std::size_t length) override { v4l2_munmap(start, length); }
  int poll(pollfd* fds, nfds_t count, int timeoutMs) override { return ::poll(fds, count, timeoutMs); }
};

}  // namespace

std::shared_ptr<VideoDeviceCalls> libv4l2Calls() { return std::make_shared<Libv4l2Calls>(); }

}  // namespace hosts
