/*
 * Builds the webcam list by joining three sources: the scanned nodes, the distinct names derived
 * from their card names, and the placement settings. Names depend on node order, so of two
 * identical webcams the one with the lower node number keeps the plain name.
 */
#include "hosts/desktop/v4l2/webcam_list.h"

#include <set>

#include "hosts/desktop/v4l2/video_node_scan.h"

namespace hosts {

std::vector<std::string> distinctNames(const std::vector<std::string>& cardNames) {
  // Every card name is reserved first, so a numbered name never takes one a
  // later card really has ("Cam", "Cam", "Cam 2" -> "Cam", "Cam 3", "Cam 2").
  std::vector<std::string> bases;
  // Blanks are replaced before names are reserved, so two blank cards become "Webcam" and "Webcam
  // 2".
  for (const auto& card : cardNames) bases.push_back(card.empty() ? "Webcam" : card);
  std::set<std::string> taken(bases.begin(), bases.end());
  std::set<std::string> given;
  std::vector<std::string> names;
  for (const auto& base : bases) {
    std::string name = base;
    // The name != base test lets the first card of a name keep it; otherwise its own reservation
    // would force a number on it.
    for (int number = 2; given.contains(name) || (name != base && taken.contains(name)); ++number) {
      name = base + " " + std::to_string(number);
    }
    given.insert(name);
    names.push_back(name);
  }
  return names;
}

std::vector<Webcam> listWebcams(const std::filesystem::path& deviceFolder, const WebcamSettings& settings,
                                VideoDeviceCalls& calls) {
  std::vector<VideoNode> nodes = findVideoCaptureNodes(deviceFolder, calls);
  std::vector<std::string> cardNames;
  for (const auto& node : nodes) cardNames.push_back(node.cardName);
  std::vector<std::string> names = distinctNames(cardNames);

  std::vector<Webcam> webcams;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // The lookup uses the distinct name, not the card name, so identical webcams can be placed
    // separately. names and nodes share their indices.
    WebcamPlacement placement = settings.placementOf(names[i]);
    webcams.push_back({{names[i], placement.frontFacing}, placement.rotationAngle, nodes[i].path});
  }
  return webcams;
}

}  // namespace hosts
