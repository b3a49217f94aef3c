#pragma once
#include <memory>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "hosts/desktop/v4l2/capture_choice.h"
#include "hosts/desktop/v4l2/frame_decoder.h"
#include "hosts/desktop/v4l2/streaming_buffers.h"
#include "hosts/desktop/v4l2/v4l2_device.h"
#include "hosts/desktop/v4l2/webcam_feed.h"

namespace hosts {

// One capture from a webcam node: the device set to `choice` at the frame
// rate nearest 30, streaming into mapped buffers, and a thread that decodes
// each frame into the mailbox. Destroying it stops the thread and releases
// the device.
class CaptureSession final : public FrameStream {
 public:
  static constexpr int kFramesPerSecond = 30;

  // Throws std::runtime_error when the device cannot be set up or started.
  CaptureSession(std::unique_ptr<V4l2Device> device, const CaptureChoice& choice, std::string deviceName,
                 engine::Log& log);
  ~CaptureSession() override;
  CaptureSession(const CaptureSession&) = delete;
  CaptureSession& operator=(const CaptureSession&) = delete;

  FrameMailbox& mailbox() override { return mailbox_; }

 private:
  // Wakes the capture thread out of poll() when the session ends.
  class WakeSignal {
   public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;
    int fd() const { return fd_; }
    void raise();

   private:
    int fd_;
  };

  void capture();
  // Decodes one buffer into the mailbox; false when the device has failed.
  bool deliver(const CapturedBuffer& buffer);

  std::string deviceName_;
  engine::Log& log_;
  std::unique_ptr<V4l2Device> device_;
  FrameFormat format_;
  FrameDecoder decoder_;
  StreamingBuffers buffers_;
  WakeSignal wake_;
  FrameMailbox mailbox_;
  engine::Image spare_;  // the picture the next frame is decoded into
  bool warnedAboutBadFrames_ = false;
  std::thread thread_;
};

}  // namespace hosts
