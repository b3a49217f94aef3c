/*
 * Checks how webcams are found, named and configured. Capability flags decide which nodes count as
 * webcams, card names are trimmed and made distinct, and settings give each name a placement,
 * falling back to the common one. Most cases use hand-built structures or text; the listing runs
 * the real calls on a temporary folder of things that are not webcams.
 */
#include "hosts/desktop/v4l2/webcam_list.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include "hosts/desktop/v4l2/video_node_scan.h"
#include "tests/hosts/temporary_folder.h"

namespace hosts {
namespace {

using Names = std::vector<std::string>;

// Names that are already unique keep priority over generated ones: with "Cam", "Cam", "Cam 2" the
// second "Cam" skips the taken number and becomes "Cam 3". An empty card name turns into "Webcam"
// before numbering.
TEST(DistinctNames, NumbersRepeatedNamesWithoutTakingRealOnes) {
  const std::pair<Names, Names> cases[] = {
      {{}, {}},
      {{"Cam"}, {"Cam"}},
      {{"Cam", "Cam", "Cam"}, {"Cam", "Cam 2", "Cam 3"}},
      {{"Cam", "Other", "Cam"}, {"Cam", "Other", "Cam 2"}},
      {{"Cam", "Cam", "Cam 2"}, {"Cam", "Cam 3", "Cam 2"}},
      {{"", ""}, {"Webcam", "Webcam 2"}},
  };
  for (const auto& [cards, expected] : cases) EXPECT_EQ(distinctNames(cards), expected);
}

v4l2_capability capability(std::uint32_t capabilities, std::uint32_t deviceCaps) {
  v4l2_capability result{};
  result.capabilities = capabilities;
  result.device_caps = deviceCaps;
  return result;
}

TEST(CapturesVideo, TakesStreamingCaptureNodesOnly) {
  constexpr std::uint32_t kWebcam = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
  // The capabilities field describes the whole device, so a metadata node also reports video
  // capture there. V4L2_CAP_DEVICE_CAPS says that device_caps is filled in, and that field must
  // then decide; without the flag, capabilities is all there is.
  constexpr std::uint32_t kWholeDevice = kWebcam | V4L2_CAP_META_CAPTURE | V4L2_CAP_DEVICE_CAPS;
  const std::tuple<const char*, v4l2_capability, bool> cases[] = {
      {"a webcam's video node", capability(kWholeDevice, kWebcam), true},
      {"its metadata node", capability(kWholeDevice, V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING), false},
      {"an old driver without node capabilities", capability(kWebcam, 0), true},
      {"a device that cannot stream", capability(V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_READWRITE, 0), false},
      {"an output device", capability(V4L2_CAP_VIDEO_OUTPUT | V4L2_CAP_STREAMING, 0), false},
  };
  for (const auto& [what, caps, expected] : cases) EXPECT_EQ(capturesVideo(caps), expected) << what;
}

TEST(CardNameOf, TrimsPaddingAndCopesWithoutATerminator) {
  v4l2_capability caps{};
  std::strcpy(reinterpret_cast<char*>(caps.card), "Integrated Camera   ");
  EXPECT_EQ(cardNameOf(caps), "Integrated Camera");
  // Fills every byte of the fixed-size field, leaving no terminating zero, so the name has to be
  // bounded by the field's size.
  std::memset(caps.card, 'x', sizeof caps.card);
  EXPECT_EQ(cardNameOf(caps), std::string(sizeof caps.card, 'x'));
}

TEST(ListWebcams, LeavesOutWhatIsNotACaptureDevice) {
  testing::TemporaryFolder folder;
  // A plain file, a directory, a FIFO and a name without a number. The FIFO matters because
  // opening one for reading can block until a writer appears, which would hang the scan.
  std::ofstream(folder.path() + "/video0") << "not a device";
  std::filesystem::create_directory(folder.path() + "/video1");
  ::mkfifo((folder.path() + "/video2").c_str(), 0600);
  std::ofstream(folder.path() + "/videoX") << "";
  EXPECT_TRUE(listWebcams(folder.path(), {}, *libv4l2Calls()).empty());
  // A missing folder gives an empty list, not an exception.
  EXPECT_TRUE(listWebcams(folder.path() + "/missing", {}, *libv4l2Calls()).empty());
}

TEST(WebcamSettings, OverridesByNameAndRefusesOddRotations) {
  WebcamSettings settings;
  EXPECT_TRUE(settings.placementOf("Cam").frontFacing) << "webcams face the user unless told";
  EXPECT_EQ(settings.placementOf("Cam").rotationAngle, 0);
  EXPECT_FALSE(settings.problem());

  // The values are front-facing, then rotation. The entry applies to that exact name, and "Cam"
  // keeps the defaults.
  settings.byName["Cam 2"] = {false, 180};
  EXPECT_TRUE(settings.placementOf("Cam").frontFacing);
  EXPECT_FALSE(settings.placementOf("Cam 2").frontFacing);
  EXPECT_EQ(settings.placementOf("Cam 2").rotationAngle, 180);
  EXPECT_FALSE(settings.problem());

  settings.byName["Cam 3"] = {true, 45};
  EXPECT_EQ(settings.problem(), "webcam rotation must be 0, 90, 180 or 270, not 45 (for 'Cam 3')");
  // With the bad entry gone, the defaults are the only thing left to complain about, and the
  // message changes from one name to all webcams.
  settings.byName.clear();
  settings.defaults.rotationAngle = -90;
  EXPECT_EQ(settings.problem(), "webcam rotation must be 0, 90, 180 or 270, not -90 (for all webcams)");
}

TEST(WebcamSettings, ReadsPlacementsForAllAndByNameSkippingWhatIsNoSetting) {
  WebcamSettings settings;
  engine::Log log(16, false);
  // Lines before the first section set the common placement, here rotation 90. The text also mixes
  // in a comment, a blank line, a carriage return, missing spaces around "=" and padding inside
  // the brackets, none of which may cause a warning.
  settings.read(
      "# phone cameras\n"
      "rotation = 90\n"
      "\n"
      "[Rear Camera]\n"
      "facing = back\n"
      "rotation=270\r\n"
      "[ Front Camera ]\n"
      "facing = sideways\n"
      "rotation = 45\n"
      "zoom = 2\n",
      "webcams.conf", log);
  EXPECT_EQ(settings.placementOf("Any").rotationAngle, 90);
  EXPECT_TRUE(settings.placementOf("Any").frontFacing);
  EXPECT_FALSE(settings.placementOf("Rear Camera").frontFacing);
  EXPECT_EQ(settings.placementOf("Rear Camera").rotationAngle, 270);
  EXPECT_TRUE(settings.placementOf("Front Camera").frontFacing);
  EXPECT_EQ(settings.placementOf("Front Camera").rotationAngle, 90) << "a section starts from the common placement";
  // Rejected values are never stored: rotation 45 leaves the inherited 90 in place, so the
  // settings stay valid.
  EXPECT_FALSE(settings.problem());
  EXPECT_EQ(log.recent(), (std::vector<std::string>{
                              "warning: webcams.conf:8: not a webcam setting, skipped: facing = sideways",
                              "warning: webcams.conf:9: not a webcam setting, skipped: rotation = 45",
                              "warning: webcams.conf:10: not a webcam setting, skipped: zoom = 2",
                          }));
}

}  // namespace
}  // namespace hosts
