/*
 * Runs the asset cache against real files in temporary folders: lookup across roots, sharing, byte
 * accounting, release, refusals and background decoding. A test writes its files, builds a cache
 * over one or both roots, then checks the returned handles together with textureBytes() and the
 * log, since a refusal must leave exactly one line and a success none. Textures are accounted at
 * four bytes a pixel, on a meter that can be shared with textures made outside the cache.
 */
#include "engine/assets/asset_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "engine/assets/png_codec.h"
#include "test_images.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Two asset roots in a fresh temporary folder: "build" is searched before "installed".
class AssetCacheTest : public testing::Test {
 protected:
  // The random suffix keeps test processes running side by side out of each other's folders. Both
  // roots exist even when a test writes to only one.
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("vistora-assets-" + std::to_string(std::random_device{}()));
    fs::create_directories(build_ = base_ / "build");
    fs::create_directories(installed_ = base_ / "installed");
  }
  // A cache local to a test body is destroyed before this runs, so it never outlives its files.
  void TearDown() override { fs::remove_all(base_); }

  // The stream is a temporary that closes at the end of its statement, so the file is complete on
  // disk before a cache looks for it.
  static void write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  static void writePng(const fs::path& path, int width, int height) {
    write(path, encodePng(test::quadrants(width, height)));
  }

  fs::path base_, build_, installed_;
  Log log_{16, false};
};

TEST_F(AssetCacheTest, LoadsOnceSharesAndAccountsTextures) {
  writePng(build_ / "icons/camera.png", 4, 2);
  writePng(installed_ / "icons/camera.png", 8, 8);  // shadowed by the build tree
  writePng(installed_ / "vignette.png", 2, 2);
  AssetCache cache({build_, installed_}, log_);

  TexturePtr camera = cache.texture("icons/camera.png");
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->width(), 4) << "the first root must win";
  EXPECT_EQ(camera->name(), "icons/camera.png");
  EXPECT_EQ(cache.texture("icons/camera.png"), camera) << "a second load must come from the cache";
  TexturePtr vignette = cache.texture("vignette.png");
  ASSERT_TRUE(vignette);
  // 32 bytes for the 4x2 picture and 16 for the 2x2 one. Neither the repeated load nor the
  // shadowed 8x8 file may add to the sum.
  EXPECT_EQ(cache.textureBytes(), 4 * 2 * 4 + 2 * 2 * 4);
  EXPECT_TRUE(log_.recent().empty());
}

TEST_F(AssetCacheTest, ReleaseUnreferencedFreesOnlyWhatNobodyHolds) {
  writePng(build_ / "a.png", 4, 4);
  writePng(build_ / "b.png", 2, 2);
  AssetCache cache({build_}, log_);
  TexturePtr held = cache.texture("a.png");
  // The handle is dropped at once, leaving the cache as the only holder of b.png, which makes it
  // the one texture the first release can free.
  cache.texture("b.png");
  TexturePtr made = cache.createTexture(Image(3, 3), "frame");
  EXPECT_EQ(cache.textureBytes(), 64 + 16 + 36);

  EXPECT_EQ(cache.releaseUnreferenced(), 1u);
  EXPECT_EQ(cache.textureBytes(), 64 + 36);
  EXPECT_EQ(cache.releaseUnreferenced(), 0u);

  // The cache still holds a.png after this, so its 64 bytes stay accounted until
  // releaseUnreferenced() runs.
  held.reset();
  made.reset();  // run-time textures are not cached: dropping the last holder frees them
  EXPECT_EQ(cache.textureBytes(), 64);
  EXPECT_EQ(cache.releaseUnreferenced(), 1u);
  EXPECT_EQ(cache.textureBytes(), 0);

  TexturePtr again = cache.texture("a.png");
  ASSERT_TRUE(again) << "a released asset loads again on demand";
  EXPECT_EQ(cache.textureBytes(), 64);
}

TEST_F(AssetCacheTest, SharesTheEngineMeter) {
  auto meter = std::make_shared<TextureMemory>();
  // This texture never passes through the cache, yet its 16 bytes show up in textureBytes()
  // because both charge the same meter.
  Texture cameraFrame(Image(2, 2), meter);
  AssetCache cache({build_}, log_, meter);
  TexturePtr made = cache.createTexture(Image(1, 1), "dot");
  EXPECT_EQ(cache.textureBytes(), 16 + 4);
  EXPECT_EQ(cache.memory(), meter);
}

TEST_F(AssetCacheTest, ReadsTextFromTheRoots) {
  write(installed_ / "lang/English.xml", {'<', 'x', '/', '>'});
  AssetCache cache({build_, installed_}, log_);
  EXPECT_EQ(cache.text("lang/English.xml"), "<x/>");
  // An empty file is a value, the empty string, and must stay distinct from a missing file, which
  // gives none.
  write(build_ / "empty.txt", {});
  EXPECT_EQ(cache.text("empty.txt"), "");
}

TEST_F(AssetCacheTest, RefusesMissingBadAndEscapingNamesWithOneLine) {
  // The full PNG signature with almost nothing after it: the file is found and recognised, so the
  // refusal has to come from decoding.
  write(build_ / "broken.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
  // This file really exists one level above the build root, so "../secret.txt" must be refused for
  // its name and not because nothing is there.
  write(base_ / "secret.txt", {'x'});
  // A folder with a picture's name must count as not found, not be opened as a file.
  fs::create_directories(build_ / "folder.png");
  AssetCache cache({build_, installed_}, log_);
  struct Case {
    const char* name;
    const char* logged;
  };
  for (Case c : {Case{"missing.png", "asset missing.png not found in "},
                 {"broken.png", "image broken.png refused"},
                 {"folder.png", "asset folder.png not found"},
                 {"../secret.txt", "asset ../secret.txt refused"},
                 {"/etc/hostname", "asset /etc/hostname refused"},
                 {"", "refused"}}) {
    SCOPED_TRACE(c.name);
    // The log is shared by all the cases, so each one is measured against the count before it.
    std::size_t before = log_.recent().size();
    EXPECT_FALSE(cache.texture(c.name));
    auto lines = log_.recent();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_NE(lines.back().find(c.logged), std::string::npos) << lines.back();
  }
  EXPECT_FALSE(cache.text("../secret.txt"));
  EXPECT_FALSE(cache.text("missing.txt"));
  EXPECT_EQ(cache.textureBytes(), 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(AssetCacheTest, BackgroundTexturesGiveTheSamePixelsAndShareTheCache) {
  writePng(build_ / "vignette.png", 64, 48);
  writePng(build_ / "look.png", 33, 9);
  AssetCache cache({build_}, log_);
  TexturePtr later = cache.textureInBackground("vignette.png");
  ASSERT_TRUE(later);
  // A plain request after a background one must return the same object, not decode a second copy.
  EXPECT_EQ(cache.texture("vignette.png"), later) << "one cache for both kinds";
  TexturePtr look = cache.textureInBackground("look.png");
  EXPECT_EQ(look->image().rgba, test::quadrants(33, 9).rgba) << "pixels asked for before the decoder came to them";
  EXPECT_EQ(later->width(), 64);
  EXPECT_EQ(later->image().rgba, test::quadrants(64, 48).rgba);
  // 12288 + 1188 bytes. The sum is checked only after both pictures have been read, because a
  // pending texture is charged once its pixels exist.
  EXPECT_EQ(cache.textureBytes(), 64 * 48 * 4 + 33 * 9 * 4);
  EXPECT_TRUE(log_.recent().empty());
}

TEST_F(AssetCacheTest, BackgroundTexturesRefuseWhatTheyCanTellAtOnceAndBlankTheRest) {
  // These bytes lack the PNG signature, so the request can be refused at once with null.
  write(build_ / "notes.png", {'h', 'e', 'l', 'l', 'o'});
  // Half a file keeps its intact header, so it passes the immediate checks and the damage appears
  // only when the pixels are decoded. By then the caller already holds a texture, which is why it
  // turns into a blank pixel and not null.
  std::vector<std::uint8_t> truncated = encodePng(test::quadrants(40, 40));
  truncated.resize(truncated.size() / 2);
  write(build_ / "truncated.png", truncated);
  AssetCache cache({build_}, log_);
  EXPECT_EQ(cache.textureInBackground("missing.png"), nullptr);
  EXPECT_EQ(cache.textureInBackground("notes.png"), nullptr);
  EXPECT_EQ(log_.recent().size(), 2u) << "one line each, at once";
  TexturePtr broken = cache.textureInBackground("truncated.png");
  ASSERT_TRUE(broken);
  // Asking for the width forces the pending decode to finish, so the log line counted below has
  // been written by then.
  EXPECT_EQ(broken->width(), 1);
  EXPECT_EQ(broken->image().pixel(0, 0)[3], 0) << "a transparent pixel in its place";
  EXPECT_EQ(log_.recent().size(), 3u) << "and its one line";
}

TEST(Texture, PendingPixelsAreMadeOnceWhoeverAsksFirst) {
  // Atomic because any of the reader threads may be the one that runs the callback. It is declared
  // before the texture, so the reference captured there stays valid for the texture's whole life.
  std::atomic<int> made{0};
  auto meter = std::make_shared<TextureMemory>();
  Texture texture(
      [&] {
        made++;
        return Image(3, 2);
      },
      meter, "pending");
  EXPECT_EQ(meter->bytes(), 0) << "nothing held before the pixels exist";
  std::vector<std::thread> readers;
  // Eight threads race for the first look. Each must see the finished width, and the callback must
  // still run only once.
  for (int i = 0; i < 8; ++i) readers.emplace_back([&] { EXPECT_EQ(texture.width(), 3); });
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(made.load(), 1);
  EXPECT_EQ(meter->bytes(), 3 * 2 * 4);
}

}  // namespace
}  // namespace engine
