/*
 * Checks that searching font folders gives the right file for a family and a bold flag, and
 * nothing when the family or the folder is missing. What is installed decides how much gets
 * tested: the first test is skipped without DejaVu, and the last one compares only families that
 * the system's own provider finds.
 */
#include "engine/text/font_folder_provider.h"

#include <gtest/gtest.h>

#include "engine/text/system_fonts.h"

namespace engine {
namespace {

const std::filesystem::path kDejaVu = "/usr/share/fonts/truetype/dejavu";

// Turns a missing result into a plain string, so that hits and misses fit in one table of cases.
std::string fileName(const std::optional<FontFile>& file) {
  return file ? std::filesystem::path(file->path).filename().string() : "(none)";
}

TEST(FontFolderProvider, PicksTheFaceOfTheFamilyNearestTheWeight) {
  if (!std::filesystem::exists(kDejaVu / "DejaVuSans.ttf")) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  // The missing folder comes first to show that it does not stop the search of the next one.
  FontFolderProvider fonts({"/no/such/folder", kDejaVu});
  struct Case {
    FontRequest request;
    std::string file;
  };
  // The lower-case name shows that case does not matter, and the Mono row that a longer family
  // name is kept apart from "DejaVu Sans".
  const Case cases[] = {
      {{"DejaVu Sans", "", false}, "DejaVuSans.ttf"},   {{"DejaVu Sans", "", true}, "DejaVuSans-Bold.ttf"},
      {{"dejavu sans", "en", false}, "DejaVuSans.ttf"}, {{"DejaVu Sans Mono", "", true}, "DejaVuSansMono-Bold.ttf"},
      {{"No Such Family", "", false}, "(none)"},        {{"", "", false}, "(none)"},
  };
  for (const Case& c : cases) EXPECT_EQ(fileName(fonts.find(c.request)), c.file) << c.request.family;
}

TEST(FontFolderProvider, FindsNothingInFoldersThatAreMissing) {
  FontFolderProvider fonts({"/no/such/folder"});
  EXPECT_FALSE(fonts.find(FontRequest{"DejaVu Sans", "", false}));
}

// Without fontconfig the folders are the system's fonts, so they must give the
// app's families the same files as fontconfig does.
TEST(FontFolderProvider, AgreesWithTheSystemFontsOnTheAppsFamilies) {
  // The font files lie in subfolders of this one, so the search has to descend into them.
  FontFolderProvider folders({"/usr/share/fonts"});
  std::unique_ptr<FontProvider> system = makeSystemFontProvider();
  for (const char* family : {"DejaVu Sans", "Noto Sans", "Noto Sans Arabic", "Noto Sans CJK JP", "Material Icons"}) {
    for (bool bold : {false, true}) {
      const std::optional<FontFile> expected = system->find({family, "", bold});
      if (!expected) continue;
      EXPECT_EQ(folders.find({family, "", bold}), expected) << family << (bold ? " bold" : "");
    }
  }
}

}  // namespace
}  // namespace engine
