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
    image.rgba[i] = static_cast<std::uint8_t>((i / 4 % 251) + (state >> 28));
  }
  return image;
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
      const auto striped = decodeJpeg(encodeJpeg(picture, 90, &pool), "striped", log);
      ASSERT_TRUE(striped) << log.recent().back();
      EXPECT_EQ(striped->rgba, alone->rgba) << threads << " threads";
    }
  }
}

}  // namespace
}  // namespace engine
