#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "hosts/desktop/v4l2/video_device_calls.h"

struct v4l2_capability;

namespace hosts {

// A /dev/video<N> node that captures video, with the driver's card name.
struct VideoNode {
  std::string path;
  std::string cardName;
};

// True for a node that streams video frames; false for the metadata nodes
// UVC webcams add beside their video node, for output-only devices and for
// devices that cannot stream.
bool capturesVideo(const v4l2_capability& capability);

// The card name the driver reports, without padding.
std::string cardNameOf(const v4l2_capability& capability);

// The video capture nodes among `folder`'s video<N> entries, by number.
// Entries that are not V4L2 devices, or cannot be opened, are left out.
std::vector<VideoNode> findVideoCaptureNodes(const std::filesystem::path& folder, VideoDeviceCalls& calls);

}  // namespace hosts
