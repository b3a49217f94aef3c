/*
 * Checks that encoding a JPEG in strips on a thread pool changes the file but not the picture.
 * Each size is encoded once without a pool and then with two pools, and the decoded pixels must be
 * identical.
 */
#include <gtest/gtest.h>

#include "engine/assets/jpeg_codec.h"
#include "engine/core/thread_pool.h"

namespace engine {
namespace {

Image noisy(int width, int height) {
  Image image(width, height);
  std::uint32_t state = 7;
  for (std::size_t i = 0; i < image.rgba.size(); ++i) {
    state = state * 1103515245u + 12345u;
    // A slow ramp plus noise of 0 to 15; sums above 255 wrap around and add hard edges.
    image.rgba[i] = static_cast<std::uint8_t>((i / 4 % 251) + (state >> 28));
  }
  return image;
}

bool definesRestarts(const std::vector<std::uint8_t>& jpeg) {
  // 0xFF 0xDD starts the segment that sets the restart interval. Coded picture data cannot imitate
  // it, because an 0xFF there is followed by zero or a restart marker.
  for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDD) return true;
  return false;
}

TEST(JpegEncoder, StripsOnThreadsDecodeToTheOneThreadPictureWhateverTheThreads) {
  // Sizes on and off the 16-pixel blocks, with one strip, several and a short last one.
  for (auto [width, height] : {std::pair{64, 64}, {333, 129}, {1001, 517}, {256, 1024}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    const Image picture = noisy(width, height);
    Log log(8, false);
    const auto alone = decodeJpeg(encodeJpeg(picture, 90), "alone", log);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->width, width);
    EXPECT_EQ(alone->height, height);
    for (int threads : {2, 5}) {
      ThreadPool pool(threads);
      const std::vector<std::uint8_t> file = encodeJpeg(picture, 90, &pool);
      // A strip is 128 rows, so a height of 129 already makes two, the second a single row high.
      EXPECT_EQ(definesRestarts(file), height > 128);  // one strip needs no restarts
      const auto striped = decodeJpeg(file, "striped", log);
      ASSERT_TRUE(striped) << log.recent().back();
      EXPECT_EQ(striped->rgba, alone->rgba) << threads << " threads";
    }
  }
}

}  // namespace
}  // namespace engine
