#pragma once
#include <string>
#include <vector>

#include "hosts/desktop/v4l2/capture_choice.h"
#include "hosts/desktop/v4l2/frame_decoder.h"

namespace hosts {

// An open video capture node, through libv4l2 so that any pixel format can
// be had as RGB24. Every failure throws std::runtime_error naming the node.
class V4l2Device {
 public:
  explicit V4l2Device(std::string path);
  ~V4l2Device();
  V4l2Device(const V4l2Device&) = delete;
  V4l2Device& operator=(const V4l2Device&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  // One ioctl, retried when a signal interrupts it; false with errno set.
  bool control(unsigned long request, void* argument) const;
  // The same, throwing "<path>: cannot <what>: <reason>" on failure.
  void require(unsigned long request, void* argument, const std::string& what) const;

  std::vector<FormatOffer> formatOffers() const;
  // Asks for `choice`; the driver may settle on something near it.
  FrameFormat setFormat(const CaptureChoice& choice);

  void startStreaming();
  // Quiet on failure: a device that is gone has nothing left to stop.
  void stopStreaming();

 private:
  std::vector<SizeRange> sizesOf(std::uint32_t fourcc) const;

  std::string path_;
  int fd_ = -1;
};

}  // namespace hosts
