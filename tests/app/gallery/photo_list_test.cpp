#include "app/gallery/photo_list.h"

#include <gtest/gtest.h>

#include "engine/platform/memory_file_system.h"

namespace {

TEST(PhotoList, OnlyFinishedPhotoNamesCount) {
  struct Case {
    const char* name;
    bool photo;
  } cases[] = {
      {"Photo0261224101500.png", true},      {"Photo1261224101500.png", false},  {"Photo0.png", false},
      {"Photo0261224101500.png.tmp", false}, {"xPhoto0261224101500.png", false}, {"Photo0261224101500.PNG", false},
      {"2026-12-24-101500.png", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isPhotoFileName(c.name), c.photo) << c.name;
}

// A data folder whose own path holds "Photo0" lists only its photos, oldest
// first whatever order they were written in, so the last one is the newest.
TEST(PhotoList, ListsPhotosByNameAndNothingElse) {
  engine::Log log{16, false};
  engine::MemoryFileSystem files(log);
  const std::string folder = "/data/Photo0-user/Vistora";
  files.createDirectories(folder + "/Photo0261224090000.png");  // a folder, not a photo
  for (const char* name : {"Photo0261224120000.png", "Photo0261224100000.png", "Photo1261224110000.png", "notes.txt",
                           "Photo0261224110000.png"})
    files.writeFileAtomic(folder + "/" + name, "x");
  EXPECT_EQ(listPhotos(files, folder),
            (std::vector<std::string>{folder + "/Photo0261224100000.png", folder + "/Photo0261224110000.png",
                                      folder + "/Photo0261224120000.png"}));
  EXPECT_TRUE(listPhotos(files, "/data/missing").empty());
}

}  // namespace
