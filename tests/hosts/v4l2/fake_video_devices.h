#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "hosts/desktop/v4l2/capture_choice.h"
#include "hosts/desktop/v4l2/video_device_calls.h"

namespace hosts::testing {

// Webcams made of memory: each is a video<N> file in `folder` (so the device
// scan finds it) that answers the V4L2 calls a capture makes with YUYV at one
// size and 15, 30 or 60 frames a second. The test plugs, unplugs and feeds
// them frames from its own thread while the capture thread streams.
class FakeVideoDevices final : public VideoDeviceCalls {
 public:
  explicit FakeVideoDevices(std::string folder) : folder_(std::move(folder)) {}
  ~FakeVideoDevices() override;

  void plug(int number, const std::string& cardName, FrameSize size);
  // The node disappears; descriptors still open on it fail with ENODEV.
  void unplug(int number);
  // Fills the next buffer the capture queued on that webcam with a grey frame
  // of this luma; false when it is not streaming or has no buffer queued.
  bool sendFrame(int number, std::uint8_t luma);

  int opens(int number) const;
  bool streaming(int number) const;
  // The frame interval the capture asked for, {0, 0} when it asked none.
  FrameInterval interval(int number) const;

  bool queryCapability(const std::string& path, v4l2_capability& capability) override;
  int open(const std::string& path) override;
  void close(int fd) override;
  int ioctl(int fd, unsigned long request, void* argument) override;
  void* map(int fd, std::size_t length, std::int64_t offset) override;
  void unmap(void*, std::size_t) override {}
  int poll(pollfd* fds, nfds_t count, int timeoutMs) override;

 private:
  struct Node {
    std::string cardName;
    FrameSize size;
    bool present = false;
    int generation = 0;  // a replugged webcam is a new device
    int opens = 0;
    FrameInterval interval;
  };
  // An open descriptor: a real eventfd, so poll() works, raised per filled buffer.
  struct Handle {
    int fd = -1;
    int number = 0;
    int generation = 0;
    bool streaming = false;
    std::vector<std::vector<std::uint8_t>> buffers;
    std::deque<unsigned> queued, filled;
  };

  std::string pathOf(int number) const;
  Handle* handleFor(int fd);  // nullptr, errno ENODEV, when its webcam is gone
  const Handle* streamingHandle(int number) const;
  int control(Handle& handle, unsigned long request, void* argument);

  std::string folder_;
  mutable std::mutex mutex_;
  std::map<int, Node> nodes_;
  std::map<int, Handle> handles_;
};

}  // namespace hosts::testing
