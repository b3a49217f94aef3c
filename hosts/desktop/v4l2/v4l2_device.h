#pragma once
#include <memory>
#include <string>
#include <vector>

#include "hosts/desktop/v4l2/capture_choice.h"
#include "hosts/desktop/v4l2/frame_decoder.h"
#include "hosts/desktop/v4l2/video_device_calls.h"

namespace hosts {

// An open video capture node, through libv4l2 (or a fake in tests) so that
// any pixel format can be had as RGB24. Every failure throws
// std::runtime_error naming the node.
class V4l2Device {
 public:
  V4l2Device(std::shared_ptr<VideoDeviceCalls> calls, std::string path);
  ~V4l2Device();
  V4l2Device(const V4l2Device&) = delete;
  V4l2Device& operator=(const V4l2Device&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  VideoDeviceCalls& calls() const { return *calls_; }

  // One ioctl, retried when a signal interrupts it; false with errno set.
  bool control(unsigned long request, void* argument) const;
  // The same, throwing "<path>: cannot <what>: <reason>" on failure.
  void require(unsigned long request, void* argument, const std::string& what) const;

  std::vector<FormatOffer> formatOffers() const;
  // Asks for `choice`; the driver may settle on something near it.
  FrameFormat setFormat(const CaptureChoice& choice);
  // Asks for the frame rate nearest to `fps` that the driver lists for this
  // format and size. Quiet when the driver lists none or sets none: the
  // camera then runs at its own rate.
  void setFrameRateNear(const CaptureChoice& choice, int fps);

  void startStreaming();
  // Quiet on failure: a device that is gone has nothing left to stop.
  void stopStreaming();

 private:
  std::vector<SizeRange> sizesOf(std::uint32_t fourcc) const;
  std::vector<IntervalRange> intervalsOf(const CaptureChoice& choice) const;

  std::shared_ptr<VideoDeviceCalls> calls_;
  std::string path_;
  int fd_ = -1;
};

}  // namespace hosts
