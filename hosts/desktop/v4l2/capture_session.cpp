#include "hosts/desktop/v4l2/capture_session.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace hosts {
namespace {

// Enough that the driver always has a buffer to fill while one is decoded.
constexpr unsigned kBufferCount = 4;

std::string lastError() { return std::strerror(errno); }

}  // namespace

CaptureSession::WakeSignal::WakeSignal() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (fd_ < 0) throw std::runtime_error("cannot make the capture thread's wake signal: " + lastError());
}

CaptureSession::WakeSignal::~WakeSignal() { ::close(fd_); }

void CaptureSession::WakeSignal::raise() {
  std::uint64_t one = 1;
  // The counter cannot overflow from one write, so this cannot fail.
  [[maybe_unused]] auto written = ::write(fd_, &one, sizeof one);
}

namespace {

// The rate is asked for before the buffers exist, as drivers want it.
FrameFormat setUp(V4l2Device& device, const CaptureChoice& choice) {
  FrameFormat format = device.setFormat(choice);
  device.setFrameRateNear({format.fourcc, {format.layout.width, format.layout.height}},
                          CaptureSession::kFramesPerSecond);
  return format;
}

}  // namespace

CaptureSession::CaptureSession(std::unique_ptr<V4l2Device> device, const CaptureChoice& choice, std::string deviceName,
                               engine::Log& log)
    : deviceName_(std::move(deviceName)),
      log_(log),
      device_(std::move(device)),
      format_(setUp(*device_, choice)),
      decoder_(format_),
      buffers_(*device_, kBufferCount) {
  device_->startStreaming();
  thread_ = std::thread([this] { capture(); });
}

CaptureSession::~CaptureSession() {
  wake_.raise();
  thread_.join();
  device_->stopStreaming();
}

void CaptureSession::capture() {
  pollfd watched[2] = {{device_->fd(), POLLIN, 0}, {wake_.fd(), POLLIN, 0}};
  while (true) {
    if (device_->calls().poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return mailbox_.fail("cannot wait for frames: " + lastError());
    }
    if (watched[1].revents) return;
    if (!watched[0].revents) continue;
    auto buffer = buffers_.dequeue();
    if (!buffer) {
      // A device in error with nothing to hand over would wake poll() forever.
      if (errno == EAGAIN && !(watched[0].revents & (POLLERR | POLLHUP | POLLNVAL))) continue;
      return mailbox_.fail(errno == EAGAIN ? std::string("the device reports an error") : lastError());
    }
    if (!deliver(*buffer)) return;
  }
}

bool CaptureSession::deliver(const CapturedBuffer& buffer) {
  std::string error;
  bool decoded = !buffer.damaged && decoder_.decode(buffer.bytes, spare_, error);
  // The mapping may be refilled as soon as it is queued again, so decoding comes first.
  if (!buffers_.requeue(buffer)) {
    mailbox_.fail("cannot hand a buffer back: " + lastError());
    return false;
  }
  if (decoded) {
    spare_ = mailbox_.post(std::move(spare_));
  } else if (!buffer.damaged && !warnedAboutBadFrames_) {
    // Once per capture: a camera sending bad frames sends many.
    log_.warning("webcam '" + deviceName_ + "' sends frames that do not decode, skipping them: " + error);
    warnedAboutBadFrames_ = true;
  }
  return true;
}

}  // namespace hosts
