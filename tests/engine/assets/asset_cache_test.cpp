#include "engine/assets/asset_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/assets/png_codec.h"
#include "test_images.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Two asset roots in a fresh temporary folder: "build" is searched before "installed".
class AssetCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    base_ = fs::temp_directory_path() / ("vistora-assets-" + std::to_string(std::random_device{}()));
    fs::create_directories(build_ = base_ / "build");
    fs::create_directories(installed_ = base_ / "installed");
  }
  void TearDown() override { fs::remove_all(base_); }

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
  EXPECT_EQ(cache.textureBytes(), 4 * 2 * 4 + 2 * 2 * 4);
  EXPECT_TRUE(log_.recent().empty());
}

TEST_F(AssetCacheTest, ReleaseUnreferencedFreesOnlyWhatNobodyHolds) {
  writePng(build_ / "a.png", 4, 4);
  writePng(build_ / "b.png", 2, 2);
  AssetCache cache({build_}, log_);
  TexturePtr held = cache.texture("a.png");
  cache.texture("b.png");
  TexturePtr made = cache.createTexture(Image(3, 3), "frame");
  EXPECT_EQ(cache.textureBytes(), 64 + 16 + 36);

  EXPECT_EQ(cache.releaseUnreferenced(), 1u);
  EXPECT_EQ(cache.textureBytes(), 64 + 36);
  EXPECT_EQ(cache.releaseUnreferenced(), 0u);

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
  write(build_ / "empty.txt", {});
  EXPECT_EQ(cache.text("empty.txt"), "");
}

TEST_F(AssetCacheTest, RefusesMissingBadAndEscapingNamesWithOneLine) {
  write(build_ / "broken.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
  write(base_ / "secret.txt", {'x'});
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
