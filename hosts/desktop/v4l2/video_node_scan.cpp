/*
 * Walks a device folder and keeps the entries that can stream captured video. The number after the
 * "video" prefix selects and orders the entries, the capability query decides which of them stay,
 * and the same query result supplies the card name. A folder that cannot be read ends the walk
 * through the error code instead of throwing, so the result is then empty or partial.
 */
#include "hosts/desktop/v4l2/video_node_scan.h"

#include <linux/videodev2.h>

#include <algorithm>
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
  // Trailing text or a number too large for int rules the name out: "video2" gives 2, "video2a"
  // nothing.
  if (error != std::errc() || last != end) return std::nullopt;
  return number;
}

}  // namespace

bool capturesVideo(const v4l2_capability& capability) {
  // device_caps describes this one node, while capabilities covers the whole device, so the latter
  // is only the fallback for drivers that do not fill device_caps.
  std::uint32_t caps =
      (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
  return (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING);
}

std::string cardNameOf(const v4l2_capability& capability) {
  const char* card = reinterpret_cast<const char*>(capability.card);
  // The length is bounded by the field, since a name that fills it may have no terminator.
  std::string name(card, strnlen(card, sizeof capability.card));
  // For an all-blank name the search gives npos, and npos + 1 wraps to 0, which erases everything.
  name.erase(name.find_last_not_of(" \t") + 1);
  return name;
}

std::vector<VideoNode> findVideoCaptureNodes(const std::filesystem::path& folder, VideoDeviceCalls& calls) {
  std::vector<std::pair<int, VideoNode>> numbered;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const auto& path = it->path();
    auto number = videoNodeNumber(path.filename().string());
    if (!number) continue;
    v4l2_capability capability{};
    if (!calls.queryCapability(path.string(), capability) || !capturesVideo(capability)) continue;
    numbered.push_back({*number, {path.string(), cardNameOf(capability)}});
  }
  // Sorting by number puts video10 after video2, which sorting by path would not.
  std::sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<VideoNode> nodes;
  for (auto& [number, node] : numbered) nodes.push_back(std::move(node));
  return nodes;
}

}  // namespace hosts
