#pragma once
#include <poll.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct v4l2_capability;

namespace hosts {

// Every call a webcam capture makes on a video node, so that capture,
// buffers and reopening can be tested against a fake device layer. The real
// one goes through libv4l2, which converts exotic pixel formats. Failures
// return -1 (or MAP_FAILED) with errno set, as the system calls do.
class VideoDeviceCalls {
 public:
  virtual ~VideoDeviceCalls() = default;

  // Asks a node what it is without handing it to libv4l2 (a quick,
  // non-blocking open and close), for the device list and before opening.
  virtual bool queryCapability(const std::string& path, v4l2_capability& capability) = 0;
  // Opens a node for capture: a descriptor for the calls below.
  virtual int open(const std::string& path) = 0;
  virtual void close(int fd) = 0;
  virtual int ioctl(int fd, unsigned long request, void* argument) = 0;
  virtual void* map(int fd, std::size_t length, std::int64_t offset) = 0;
  virtual void unmap(void* start, std::size_t length) = 0;
  // Waits as poll(2) does; the capture thread waits on its node and a wake signal.
  virtual int poll(pollfd* fds, nfds_t count, int timeoutMs) = 0;
};

// The real video nodes, through libv4l2.
std::shared_ptr<VideoDeviceCalls> libv4l2Calls();

}  // namespace hosts
