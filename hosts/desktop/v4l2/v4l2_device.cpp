/*
 * Wraps one open video node and translates between V4L2 structures and the program's own types.
 * Requests go through control(), which reports failure by its result and errno, or through
 * require(), which throws with the path and the cause. Setup steps that capture cannot do without
 * use require(); listing, frame rate and stopping use control(), since failure there ends a list
 * or can be ignored.
 */
#include "hosts/desktop/v4l2/v4l2_device.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "hosts/desktop/v4l2/video_node_scan.h"

namespace hosts {
namespace {

// Driver sizes are unsigned; anything past int range is nonsense anyway.
int toSide(std::uint32_t value) { return static_cast<int>(std::min<std::uint32_t>(value, INT32_MAX)); }

std::runtime_error deviceError(const std::string& path, const std::string& what, int error) {
  return std::runtime_error(path + ": cannot " + what + ": " + std::strerror(error));
}

}  // namespace

V4l2Device::V4l2Device(std::shared_ptr<VideoDeviceCalls> calls, std::string path)
    : calls_(std::move(calls)), path_(std::move(path)) {
  // Checked before libv4l2 sees the node, so that a wrong node gets a clear
  // message instead of libv4l2's own complaints on stderr.
  v4l2_capability capability{};
  if (!calls_->queryCapability(path_, capability)) {
    // ENOTTY means the node opened but does not know the query, so it is no video device; other
    // errors, such as a missing file or denied access, are reported with their own text.
    if (errno != ENOTTY) throw deviceError(path_, "open the webcam", errno);
    throw std::runtime_error(path_ + ": not a video capture device");
  }
  if (!capturesVideo(capability)) throw std::runtime_error(path_ + ": not a video capture device");
  fd_ = calls_->open(path_);
  // Throwing here skips the destructor, so close() is not called with a negative descriptor.
  if (fd_ < 0) throw deviceError(path_, "open the webcam through libv4l2", errno);
}

V4l2Device::~V4l2Device() { calls_->close(fd_); }

bool V4l2Device::control(unsigned long request, void* argument) const {
  int result;
  do {
    // A signal can interrupt the call before it finishes, so EINTR means try again and not
    // failure.
    result = calls_->ioctl(fd_, request, argument);
  } while (result < 0 && errno == EINTR);
  return result >= 0;
}

void V4l2Device::require(unsigned long request, void* argument, const std::string& what) const {
  if (!control(request, argument)) throw deviceError(path_, what, errno);
}

std::vector<SizeRange> V4l2Device::sizesOf(std::uint32_t fourcc) const {
  std::vector<SizeRange> sizes;
  v4l2_frmsizeenum size{};
  size.pixel_format = fourcc;
  // The driver refuses the first index past its last entry, which ends the loop. A driver that
  // cannot list sizes refuses index 0, and the result is empty.
  for (size.index = 0; control(VIDIOC_ENUM_FRAMESIZES, &size); ++size.index) {
    if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
      sizes.push_back(SizeRange::exactly({toSide(size.discrete.width), toSide(size.discrete.height)}));
      continue;
    }
    // Stepwise and continuous ranges come as one entry.
    const auto& range = size.stepwise;
    // The order is smallest, largest, step. A range from 160x120 to 640x480 in steps of 16x8
    // becomes {160, 120}, {640, 480}, {16, 8}.
    sizes.push_back({{toSide(range.min_width), toSide(range.min_height)},
                     {toSide(range.max_width), toSide(range.max_height)},
                     {toSide(range.step_width), toSide(range.step_height)}});
    // Asking for index 1 would bring nothing new, as the single entry describes the whole range.
    break;
  }
  return sizes;
}

std::vector<FormatOffer> V4l2Device::formatOffers() const {
  std::vector<FormatOffer> offers;
  v4l2_fmtdesc format{};
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  for (format.index = 0; control(VIDIOC_ENUM_FMT, &format); ++format.index) {
    // The emulated flag marks formats that libv4l2 produces by converting another one, as opposed
    // to those the webcam sends itself.
    offers.push_back({format.pixelformat, (format.flags & V4L2_FMT_FLAG_EMULATED) != 0, sizesOf(format.pixelformat)});
  }
  return offers;
}

FrameFormat V4l2Device::setFormat(const CaptureChoice& choice) {
  v4l2_format format{};
  format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  format.fmt.pix.pixelformat = choice.fourcc;
  format.fmt.pix.width = static_cast<std::uint32_t>(choice.size.width);
  format.fmt.pix.height = static_cast<std::uint32_t>(choice.size.height);
  format.fmt.pix.field = V4L2_FIELD_ANY;
  require(VIDIOC_S_FMT, &format, "set the capture format " + fourccName(choice.fourcc));
  const v4l2_pix_format& pixels = format.fmt.pix;
  // VIDIOC_S_FMT writes back what the driver settled on, which may differ from the request in size
  // or even format. Decoding has to follow these values and not `choice`.
  return {pixels.pixelformat, {toSide(pixels.width), toSide(pixels.height), pixels.bytesperline}};
}

std::vector<IntervalRange> V4l2Device::intervalsOf(const CaptureChoice& choice) const {
  std::vector<IntervalRange> intervals;
  v4l2_frmivalenum interval{};
  interval.pixel_format = choice.fourcc;
  interval.width = static_cast<std::uint32_t>(choice.size.width);
  interval.height = static_cast<std::uint32_t>(choice.size.height);
  for (interval.index = 0; control(VIDIOC_ENUM_FRAMEINTERVALS, &interval); ++interval.index) {
    if (interval.type == V4L2_FRMIVAL_TYPE_DISCRETE) {
      // An interval is the time per frame in seconds, the inverse of a rate: 1/30 stands for 30
      // frames per second.
      FrameInterval one{interval.discrete.numerator, interval.discrete.denominator};
      // A single interval is stored as a range whose two ends are equal, so both kinds can be
      // searched alike.
      intervals.push_back({one, one});
      continue;
    }
    const auto& range = interval.stepwise;
    intervals.push_back({{range.min.numerator, range.min.denominator}, {range.max.numerator, range.max.denominator}});
    break;
  }
  return intervals;
}

// Does its best without failing: if no interval is listed or the driver has no adjustable rate,
// the device keeps the rate it has.
void V4l2Device::setFrameRateNear(const CaptureChoice& choice, int fps) {
  auto interval = nearestInterval(intervalsOf(choice), fps);
  if (!interval) return;
  v4l2_streamparm parameters{};
  parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  // Reading the parameters first keeps the driver's other values intact when they are written back
  // with the new interval.
  if (!control(VIDIOC_G_PARM, &parameters) || !(parameters.parm.capture.capability & V4L2_CAP_TIMEPERFRAME)) return;
  parameters.parm.capture.timeperframe = {interval->numerator, interval->denominator};
  // The result is ignored on purpose, because a webcam at another rate still gives usable frames.
  control(VIDIOC_S_PARM, &parameters);
}

void V4l2Device::startStreaming() {
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  require(VIDIOC_STREAMON, &type, "start streaming");
}

void V4l2Device::stopStreaming() {
  v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  // Does not throw, so it can be used while cleaning up. Stopping also takes the buffers out of
  // the driver's queues, so they would have to be queued again before another start.
  control(VIDIOC_STREAMOFF, &type);
}

}  // namespace hosts
