/*
 * Loads each .clip file directly inside assets/Animations through an asset cache and checks that
 * it has curves and is named after its file. All loads share one log, so the single line expected
 * at the end, from the missing clip, also shows that the good clips logged nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/animation/clip_parser.h"
#include "engine/assets/asset_cache.h"

using namespace engine;

namespace {

TEST(ShippedClips, EveryClipInTheAssetsLoadsAndFitsItsName) {
  Log log{64, false};
  AssetCache assets({std::filesystem::path(VISTORA_SOURCE_DIR) / "assets"}, log);
  int count = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(VISTORA_SOURCE_DIR) / "assets/Animations")) {
    if (entry.path().extension() != ".clip") continue;
    ++count;
    std::string name = "Animations/" + entry.path().filename().string();
    ClipPtr clip = loadClip(assets, log, name);
    ASSERT_TRUE(clip) << log.recent().back();
    EXPECT_EQ(clip->name, entry.path().stem().string());
    EXPECT_FALSE(clip->curves.empty()) << name;
  }
  // Without this, an empty folder would pass with nothing checked.
  EXPECT_GT(count, 0);
  EXPECT_FALSE(loadClip(assets, log, "Animations/missing.clip"));
  EXPECT_EQ(log.recent().size(), 1u);
}

}  // namespace
