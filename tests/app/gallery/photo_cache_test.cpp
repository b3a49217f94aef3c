#include "app/gallery/photo_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "gallery_fixture.h"

namespace {

class PhotoCacheTest : public gallery_testing::GalleryFixture {
 protected:
  engine::TexturePtr decoded(PhotoCache& cache, const std::string& path) {
    for (int i = 0; i < 2000; ++i) {
      cache.collect();
      if (auto texture = cache.request(path).texture) return texture;
      if (!cache.decoding()) return nullptr;  // refused
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return nullptr;
  }
};

TEST_F(PhotoCacheTest, DecodesOffTheCallerAndKeepsTheMostRecentlyRequested) {
  startEngine();
  PhotoCache cache(*engine, 2);
  std::string a = writePhoto("261224100000", 40, 30), b = writePhoto("261224110000"), c = writePhoto("261224120000");
  PhotoCache::Photo started = cache.request(a);
  EXPECT_FALSE(started.texture);  // the decode has only started
  EXPECT_EQ(started.width, 40);   // the size is known from the header
  EXPECT_EQ(started.height, 30);
  EXPECT_TRUE(cache.decoding());
  engine::TexturePtr first = decoded(cache, a);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width(), 40);
  EXPECT_EQ(decoded(cache, a), first);  // a hit is the same texture
  ASSERT_TRUE(decoded(cache, b));
  ASSERT_TRUE(decoded(cache, c));
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_FALSE(cache.request(a).texture);  // dropped: decoded again
  cache.retain({c});
  EXPECT_EQ(cache.size(), 1u);
}

// Keyed by path and modification time: a photo written anew under its name
// is not shown as it was.
TEST_F(PhotoCacheTest, APhotoWrittenAnewIsDecodedAnew) {
  startEngine();
  PhotoCache cache(*engine, 3);
  std::string path = writePhoto("261224100000", 40, 30);
  ASSERT_TRUE(decoded(cache, path));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // past a coarse disk clock
  writePhoto("261224100000", 20, 10);
  EXPECT_EQ(cache.request(path).width, 20);
  engine::TexturePtr again = decoded(cache, path);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->width(), 20);
  EXPECT_EQ(cache.size(), 1u);
}

TEST_F(PhotoCacheTest, AHandedOverPhotoAndABrokenFile) {
  startEngine();
  PhotoCache cache(*engine, 3);
  cache.put("/x/Photo0261224100000.png", engine::Image(8, 8));
  EXPECT_TRUE(cache.request("/x/Photo0261224100000.png").texture);
  std::string broken = photoFolder() + "/Photo0261224130000.png";
  engine->files().createDirectories(photoFolder());
  engine->files().writeFileAtomic(broken, "not a png");
  EXPECT_FALSE(decoded(cache, broken));
  EXPECT_FALSE(cache.decoding());
}

}  // namespace
