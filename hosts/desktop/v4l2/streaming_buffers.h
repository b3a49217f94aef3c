#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "hosts/desktop/v4l2/v4l2_device.h"

namespace hosts {

// A filled buffer taken from the driver; hand it back with requeue().
struct CapturedBuffer {
  unsigned index = 0;
  std::span<const std::uint8_t> bytes;
  bool damaged = false;  // the driver flagged the frame as corrupt
};

// The memory-mapped buffers a device captures into, all queued once made.
// Throws std::runtime_error when the device cannot stream this way.
class StreamingBuffers {
 public:
  StreamingBuffers(V4l2Device& device, unsigned count);
  ~StreamingBuffers();
  StreamingBuffers(const StreamingBuffers&) = delete;
  StreamingBuffers& operator=(const StreamingBuffers&) = delete;

  // The next filled buffer; nothing when none is ready yet (errno EAGAIN)
  // or the device failed (errno says why).
  std::optional<CapturedBuffer> dequeue();
  // False, with errno set, when the device will not take it back.
  bool requeue(const CapturedBuffer& buffer);

 private:
  struct Mapping {
    void* start = nullptr;
    std::size_t length = 0;
  };

  // Unmaps the buffers and gives them back to the driver.
  void release();

  V4l2Device& device_;
  std::vector<Mapping> mappings_;
};

}  // namespace hosts
