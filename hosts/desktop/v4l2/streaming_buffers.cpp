/*
 * Owns the buffers shared with the driver: the constructor requests, maps and queues them, and
 * release() undoes that. In between, each buffer passes from the driver to the caller through
 * dequeue() and back through requeue().
 */
#include "hosts/desktop/v4l2/streaming_buffers.h"

#include <linux/videodev2.h>
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace hosts {
namespace {

v4l2_buffer mmapBuffer(unsigned index) {
  v4l2_buffer buffer{};
  buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  buffer.memory = V4L2_MEMORY_MMAP;
  buffer.index = index;
  return buffer;
}

}  // namespace

StreamingBuffers::StreamingBuffers(V4l2Device& device, unsigned count) : device_(device) {
  v4l2_requestbuffers request{};
  request.count = count;
  request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  request.memory = V4L2_MEMORY_MMAP;
  device_.require(VIDIOC_REQBUFS, &request, "get capture buffers");
  // The driver may change the count it was asked for, so the loop goes by the number it returned.
  if (request.count == 0) throw std::runtime_error(device_.path() + ": the driver gave no capture buffers");
  try {
    for (unsigned index = 0; index < request.count; ++index) {
      v4l2_buffer buffer = mmapBuffer(index);
      device_.require(VIDIOC_QUERYBUF, &buffer, "find capture buffer " + std::to_string(index));
      void* start = device_.calls().map(device_.fd(), buffer.length, buffer.m.offset);
      if (start == MAP_FAILED) throw std::runtime_error(device_.path() + ": cannot map capture buffer");
      // Recorded before queueing, so that release() unmaps this buffer too if VIDIOC_QBUF fails.
      mappings_.push_back({start, buffer.length});
      device_.require(VIDIOC_QBUF, &buffer, "queue capture buffer " + std::to_string(index));
    }
  } catch (...) {
    // The destructor does not run for an object whose constructor throws.
    release();
    throw;
  }
}

StreamingBuffers::~StreamingBuffers() { release(); }

void StreamingBuffers::release() {
  for (const auto& mapping : mappings_) device_.calls().unmap(mapping.start, mapping.length);
  mappings_.clear();
  // A count of 0 asks the driver to free its buffers. The mappings go first, because a driver may
  // refuse while buffers are still mapped.
  v4l2_requestbuffers release{};
  release.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  release.memory = V4L2_MEMORY_MMAP;
  device_.control(VIDIOC_REQBUFS, &release);
}

std::optional<CapturedBuffer> StreamingBuffers::dequeue() {
  // The index is a placeholder here; the driver fills in which buffer it hands over.
  v4l2_buffer buffer = mmapBuffer(0);
  if (!device_.control(VIDIOC_DQBUF, &buffer)) return std::nullopt;
  if (buffer.index >= mappings_.size()) {
    // The ioctl succeeded, so errno must be set by hand or the caller would read a stale value,
    // perhaps EAGAIN.
    errno = EIO;
    return std::nullopt;
  }
  const Mapping& mapping = mappings_[buffer.index];
  // Clamped so that the span cannot reach past the mapping, whatever length the driver reports.
  std::size_t used = std::min<std::size_t>(buffer.bytesused, mapping.length);
  return CapturedBuffer{
      buffer.index, {static_cast<const std::uint8_t*>(mapping.start), used}, (buffer.flags & V4L2_BUF_FLAG_ERROR) != 0};
}

bool StreamingBuffers::requeue(const CapturedBuffer& captured) {
  v4l2_buffer buffer = mmapBuffer(captured.index);
  return device_.control(VIDIOC_QBUF, &buffer);
}

}  // namespace hosts
