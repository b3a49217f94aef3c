#include "hosts/desktop/v4l2/video_node_scan.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

namespace hosts {
namespace {

// N for a file named video<N>.
std::optional<int> videoNodeNumber(const std::string& fileName) {
  constexpr std::string_view kPrefix = "video";
  if (!fileName.starts_with(kPrefix) || fileName.size() == kPrefix.size()) return std::nullopt;
  int number = 0;
  const char* end = fileName.data() + fileName.size();
  auto [last, error] = std::from_chars(fileName.data() + kPrefix.size(), end, number);
  if (error != std::errc() || last != end) return std::nullopt;
  return number;
}

std::optional<v4l2_capability> capabilityOf(const std::string& path) {
  // Non-blocking, so a stray FIFO or a busy device cannot hold up the scan.
  int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  v4l2_capability capability{};
  bool known = queryCapability(fd, capability);
  ::close(fd);
  if (!known) return std::nullopt;
  return capability;
}

}  // namespace

bool queryCapability(int fd, v4l2_capability& capability) {
  int result;
  do {
    result = ::ioctl(fd, VIDIOC_QUERYCAP, &capability);
  } while (result < 0 && errno == EINTR);
  return result >= 0;
}

bool capturesVideo(const v4l2_capability& capability) {
  std::uint32_t caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps
                                                                         : capability.capabilities;
  return (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING);
}

std::string cardNameOf(const v4l2_capability& capability) {
  const char* card = reinterpret_cast<const char*>(capability.card);
  std::string name(card, strnlen(card, sizeof capability.card));
  name.erase(name.find_last_not_of(" \t") + 1);
  return name;
}

std::vector<VideoNode> findVideoCaptureNodes(const std::filesystem::path& folder) {
  std::vector<std::pair<int, VideoNode>> numbered;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const auto& path = it->path();
    auto number = videoNodeNumber(path.filename().string());
    if (!number) continue;
    auto capability = capabilityOf(path.string());
    if (!capability || !capturesVideo(*capability)) continue;
    numbered.push_back({*number, {path.string(), cardNameOf(*capability)}});
  }
  std::sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<VideoNode> nodes;
  for (auto& [number, node] : numbered) nodes.push_back(std::move(node));
  return nodes;
}

}  // namespace hosts
