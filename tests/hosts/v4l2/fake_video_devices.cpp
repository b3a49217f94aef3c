/*
 * Plays V4L2 webcams in memory, so capture code can run without hardware. plug, unplug and
 * sendFrame act for the device, while open, ioctl, map and poll answer as the system would. Each
 * open descriptor is a real eventfd tied to a Handle, whose buffer indexes go from queued, through
 * sendFrame, to filled, and back to the caller with VIDIOC_DQBUF. A frame is delivered only once
 * buffers are requested and queued and streaming is on. One mutex guards nodes and handles;
 * handleFor, control and streamingHandle expect it to be held already.
 */
#include "tests/hosts/v4l2/fake_video_devices.h"

#include <linux/videodev2.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace hosts::testing {
namespace {

constexpr std::uint32_t kCaps = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
constexpr unsigned kMostBuffers = 4;
constexpr std::uint32_t kRates[] = {15, 30, 60};

// Adds one to the eventfd's count, which makes the descriptor readable and wakes a poll on it.
void raise(int fd) {
  std::uint64_t one = 1;
  [[maybe_unused]] auto written = ::write(fd, &one, sizeof one);
}

int refuse(int error) {
  errno = error;
  return -1;
}

}  // namespace

FakeVideoDevices::~FakeVideoDevices() {
  for (auto& [fd, handle] : handles_) ::close(fd);
}

std::string FakeVideoDevices::pathOf(int number) const { return folder_ + "/video" + std::to_string(number); }

void FakeVideoDevices::plug(int number, const std::string& cardName, FrameSize size) {
  std::lock_guard lock(mutex_);
  Node& node = nodes_[number];
  node.cardName = cardName;
  node.size = size;
  node.present = true;
  // A new generation makes handles opened before this plug stale, even though the number is the
  // same.
  ++node.generation;
  // Leaves a real file in the folder, so code that lists or watches it sees the device appear.
  std::ofstream(pathOf(number)) << "fake webcam";
}

void FakeVideoDevices::unplug(int number) {
  std::lock_guard lock(mutex_);
  nodes_[number].present = false;
  std::filesystem::remove(pathOf(number));
  // A capture waiting on the node wakes to find it gone.
  for (auto& [fd, handle] : handles_)
    if (handle.number == number) raise(fd);
}

// Fills the oldest queued buffer of the first streaming handle on this node. Returns false, and
// drops the frame, when no such handle has a buffer queued.
bool FakeVideoDevices::sendFrame(int number, std::uint8_t luma) {
  std::lock_guard lock(mutex_);
  for (auto& [fd, handle] : handles_) {
    if (handle.number != number || !handle.streaming || handle.queued.empty()) continue;
    unsigned index = handle.queued.front();
    handle.queued.pop_front();
    auto& bytes = handle.buffers[index];
    // In YUYV the even bytes are luma and the odd ones chroma; 128 is neutral chroma, so the frame
    // is a flat grey.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = i % 2 == 0 ? luma : 128;
    handle.filled.push_back(index);
    raise(fd);
    return true;
  }
  return false;
}

int FakeVideoDevices::opens(int number) const {
  std::lock_guard lock(mutex_);
  auto found = nodes_.find(number);
  return found == nodes_.end() ? 0 : found->second.opens;
}

bool FakeVideoDevices::streaming(int number) const {
  std::lock_guard lock(mutex_);
  return streamingHandle(number) != nullptr;
}

const FakeVideoDevices::Handle* FakeVideoDevices::streamingHandle(int number) const {
  for (const auto& [fd, handle] : handles_)
    if (handle.number == number && handle.streaming) return &handle;
  return nullptr;
}

FrameInterval FakeVideoDevices::interval(int number) const {
  std::lock_guard lock(mutex_);
  auto found = nodes_.find(number);
  return found == nodes_.end() ? FrameInterval{} : found->second.interval;
}

bool FakeVideoDevices::queryCapability(const std::string& path, v4l2_capability& capability) {
  std::lock_guard lock(mutex_);
  for (const auto& [number, node] : nodes_) {
    if (pathOf(number) != path || !node.present) continue;
    capability = {};
    // The struct was zeroed and the last byte is left alone, so a name that is too long is cut but
    // still terminated.
    std::strncpy(reinterpret_cast<char*>(capability.card), node.cardName.c_str(), sizeof capability.card - 1);
    capability.capabilities = kCaps | V4L2_CAP_DEVICE_CAPS;
    capability.device_caps = kCaps;
    return true;
  }
  errno = ENOENT;
  return false;
}

int FakeVideoDevices::open(const std::string& path) {
  std::lock_guard lock(mutex_);
  for (auto& [number, node] : nodes_) {
    if (pathOf(number) != path || !node.present) continue;
    // With EFD_SEMAPHORE a read takes one from the count instead of clearing it. After two frames
    // the descriptor therefore stays readable until both are dequeued.
    int fd = ::eventfd(0, EFD_SEMAPHORE | EFD_NONBLOCK | EFD_CLOEXEC);
    if (fd < 0) return -1;
    ++node.opens;
    Handle& handle = handles_[fd];
    handle.fd = fd;
    handle.number = number;
    handle.generation = node.generation;
    return fd;
  }
  return refuse(ENOENT);
}

void FakeVideoDevices::close(int fd) {
  std::lock_guard lock(mutex_);
  // Does not go through handleFor, so a descriptor whose device is gone can still be closed.
  // Erasing the handle also frees its buffers, which ends the life of pointers from map.
  if (handles_.erase(fd)) ::close(fd);
}

FakeVideoDevices::Handle* FakeVideoDevices::handleFor(int fd) {
  auto found = handles_.find(fd);
  if (found == handles_.end()) return errno = EBADF, nullptr;
  const Node& node = nodes_[found->second.number];
  // Catches a device that was unplugged and plugged in again: it is present, but the old
  // descriptor must still fail with ENODEV.
  if (!node.present || node.generation != found->second.generation) return errno = ENODEV, nullptr;
  return &found->second;
}

int FakeVideoDevices::ioctl(int fd, unsigned long request, void* argument) {
  std::lock_guard lock(mutex_);
  Handle* handle = handleFor(fd);
  return handle ? control(*handle, request, argument) : -1;
}

int FakeVideoDevices::control(Handle& handle, unsigned long request, void* argument) {
  Node& node = nodes_[handle.number];
  auto width = static_cast<std::uint32_t>(node.size.width), height = static_cast<std::uint32_t>(node.size.height);
  switch (request) {
    case VIDIOC_ENUM_FMT: {
      auto* format = static_cast<v4l2_fmtdesc*>(argument);
      // EINVAL past the last index is how V4L2 ends an enumeration; here there is one format.
      if (format->index != 0) return refuse(EINVAL);
      format->pixelformat = V4L2_PIX_FMT_YUYV;
      format->flags = 0;
      return 0;
    }
    case VIDIOC_ENUM_FRAMESIZES: {
      auto* size = static_cast<v4l2_frmsizeenum*>(argument);
      if (size->index != 0 || size->pixel_format != V4L2_PIX_FMT_YUYV) return refuse(EINVAL);
      size->type = V4L2_FRMSIZE_TYPE_DISCRETE;
      size->discrete = {width, height};
      return 0;
    }
    case VIDIOC_ENUM_FRAMEINTERVALS: {
      auto* interval = static_cast<v4l2_frmivalenum*>(argument);
      if (interval->index >= std::size(kRates) || interval->width != width || interval->height != height)
        return refuse(EINVAL);
      interval->type = V4L2_FRMIVAL_TYPE_DISCRETE;
      interval->discrete = {1, kRates[interval->index]};
      return 0;
    }
    case VIDIOC_S_FMT: {
      // The requested size is overwritten with the node's own, as a driver may adjust it, so
      // callers must read the result back. YUYV takes 2 bytes per pixel: 640x480 gives 1280 bytes
      // per line and 614400 in all.
      auto& pixels = static_cast<v4l2_format*>(argument)->fmt.pix;
      pixels.pixelformat = V4L2_PIX_FMT_YUYV;
      pixels.width = width;
      pixels.height = height;
      pixels.bytesperline = width * 2;
      pixels.sizeimage = width * height * 2;
      return 0;
    }
    case VIDIOC_G_PARM:
    case VIDIOC_S_PARM: {
      auto& capture = static_cast<v4l2_streamparm*>(argument)->parm.capture;
      capture.capability = V4L2_CAP_TIMEPERFRAME;
      if (request == VIDIOC_S_PARM) node.interval = {capture.timeperframe.numerator, capture.timeperframe.denominator};
      return 0;
    }
    case VIDIOC_REQBUFS: {
      auto* request = static_cast<v4l2_requestbuffers*>(argument);
      // The caller may get fewer buffers than it asked for: a request for 8 is cut to 4.
      request->count = std::min(request->count, kMostBuffers);
      // Replaces the old buffers, so pointers mapped earlier are no longer valid.
      handle.buffers.assign(request->count, std::vector<std::uint8_t>(std::size_t(width) * height * 2));
      handle.queued.clear();
      handle.filled.clear();
      return 0;
    }
    case VIDIOC_QUERYBUF: {
      auto* buffer = static_cast<v4l2_buffer*>(argument);
      if (buffer->index >= handle.buffers.size()) return refuse(EINVAL);
      buffer->length = static_cast<std::uint32_t>(handle.buffers[buffer->index].size());
      // The offset is simply the buffer's index, which map uses to find it again.
      buffer->m.offset = buffer->index;
      return 0;
    }
    case VIDIOC_QBUF: {
      auto* buffer = static_cast<v4l2_buffer*>(argument);
      if (buffer->index >= handle.buffers.size()) return refuse(EINVAL);
      handle.queued.push_back(buffer->index);
      return 0;
    }
    case VIDIOC_DQBUF: {
      if (handle.filled.empty()) return refuse(EAGAIN);
      auto* buffer = static_cast<v4l2_buffer*>(argument);
      buffer->index = handle.filled.front();
      handle.filled.pop_front();
      buffer->bytesused = static_cast<std::uint32_t>(handle.buffers[buffer->index].size());
      buffer->flags = 0;
      std::uint64_t count;
      // Takes back the one that sendFrame added, keeping the count in step with the filled
      // buffers.
      [[maybe_unused]] auto read = ::read(handle.fd, &count, sizeof count);
      return 0;
    }
    case VIDIOC_STREAMON: handle.streaming = true; return 0;
    case VIDIOC_STREAMOFF: handle.streaming = false; return 0;
    default: return refuse(ENOTTY);
  }
}

// Hands out the buffer's own memory, so sendFrame's bytes show up without a copy. The length must
// match the buffer exactly, and failure is MAP_FAILED, not null.
void* FakeVideoDevices::map(int fd, std::size_t length, std::int64_t offset) {
  std::lock_guard lock(mutex_);
  Handle* handle = handleFor(fd);
  if (!handle || offset < 0 || std::size_t(offset) >= handle->buffers.size() ||
      handle->buffers[std::size_t(offset)].size() != length)
    return MAP_FAILED;
  return handle->buffers[std::size_t(offset)].data();
}

// Takes no lock: holding the mutex while waiting would block the sendFrame or unplug meant to end
// the wait.
int FakeVideoDevices::poll(pollfd* fds, nfds_t count, int timeoutMs) { return ::poll(fds, count, timeoutMs); }

}  // namespace hosts::testing
