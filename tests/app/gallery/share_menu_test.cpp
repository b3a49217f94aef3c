/*
 * Checks the share menu below the gallery's photo: which row of buttons is shown, how the buttons
 * look, and which package each one hands to the native side with the photo's path. The list of
 * installed apps arrives as one text through a call on Sistem, and the test reopens the gallery
 * before it looks at the buttons built from it. Presses and taps go through screen positions, and
 * their effect is read from the recorded native calls.
 */
#include "app/gallery/kontrola_share_menija.h"

#include <gtest/gtest.h>

#include "app/core/komunikacija.h"
#include "app/protocol/protocol.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "gallery_fixture.h"

using namespace engine;

namespace {

class ShareMenuTest : public gallery_testing::GalleryFixture {
 protected:
  std::string photo;
  void openOnAPhoto(int width = 1080, int height = 1920) {
    launchApp(width, height);
    photo = writePhoto("261224100000");
    open();
    frames(3);
  }
  // Slots count from 1. The path is fixed to the 9:16 menu, so the screen size chosen must be one
  // that uses it, and the row must exist because the lookup's result is dereferenced unchecked.
  SceneObject& button(const char* row, int slot) {
    std::string path = std::string("/Galerija/EkranGalerije/kontrola_share_menija/Meni_9_16/") + row + "/dugme_" +
                       std::to_string(slot);
    return object(path.c_str());
  }
  Color face(SceneObject& b) { return b.child(0).child(0).getComponent<QuadRenderer>()->material->color; }
  // An empty string means that the button's holder has no icon in it.
  std::string glyphFont(SceneObject& b) {
    SceneObject& holder = b.child(1);
    if (holder.childCount() == 0) return "";
    return holder.child(0).getComponent<TextMesh>()->fontFamily;
  }
  // Needs at least one recorded share, since back() on an empty list is undefined.
  std::vector<std::string> lastShare() { return callsOf(protocol::native::Share_uj_sliku).back(); }
};

// Before the native side has said anything: three buttons of kind Save, with
// no colour and the save icon; a click shares with an empty package.
TEST_F(ShareMenuTest, BeforeAnyListThreeSaveButtonsShareWithAnEmptyPackage) {
  openOnAPhoto();
  EXPECT_TRUE(object("/Galerija/EkranGalerije/kontrola_share_menija/Meni_9_16/Prvi_Red_3").activeInScene());
  EXPECT_FALSE(object("/Galerija/EkranGalerije/kontrola_share_menija/Meni_9_16/Prvi_Red_4").activeSelf());
  EXPECT_FALSE(object("/Galerija/EkranGalerije/kontrola_share_menija/Meni_9_16/Drugi_Red_5").activeSelf());
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(glyphFont(button("Prvi_Red_3", slot)), "Material Icons") << slot;
    EXPECT_EQ(face(button("Prvi_Red_3", slot)), (Color{0.3f, 0.3f, 0.3f, 1})) << slot;
  }
  tap(button("Prvi_Red_3", 2));
  ASSERT_FALSE(callsOf(protocol::native::Share_uj_sliku).empty());
  EXPECT_EQ(lastShare(), (std::vector<std::string>{photo, ""}));
  // A press and release, on a plate or beside it, leave the plates their grey.
  tap(object("/Galerija/EkranGalerije/dugme_sledeca_slika"));
  for (int slot = 1; slot <= 3; ++slot)
    EXPECT_EQ(face(button("Prvi_Red_3", slot)), (Color{0.3f, 0.3f, 0.3f, 1})) << slot;
}

TEST_F(ShareMenuTest, TheListBuildsTheRowAndEachButtonSharesItsPackage) {
  openOnAPhoto();
  // The two packages named here fill slots 1 and 2; the third button of the row shares
  // "default_share".
  app().Sistem->Instalirane_Aplikacije_Za_Prvi_Red("2#com.instagram.android#com.twitter.android");
  object("/Galerija").setActive(false);
  open();
  frames(3);
  SceneObject& instagram = button("Prvi_Red_3", 1);
  EXPECT_EQ(face(instagram), (Color{0.216f, 0.451f, 0.592f, 1}));
  EXPECT_EQ(glyphFont(instagram), "FontAwesome");
  EXPECT_EQ(face(button("Prvi_Red_3", 3)), (Color{0.357f, 0.529f, 0.227f, 1}));

  // A press tints the pressed colour; a release anywhere restores it and
  // only a release on the same button shares.
  press(screenPointOf(instagram));
  EXPECT_EQ(face(instagram), (Color{0.169f, 0.298f, 0.4f, 1}));
  std::size_t shares = callsOf(protocol::native::Share_uj_sliku).size();
  // Pressed on slot 1 and released on slot 2: the colour must come back, yet the number of shares
  // must stay as it was.
  release(screenPointOf(button("Prvi_Red_3", 2)));
  EXPECT_EQ(face(instagram), (Color{0.216f, 0.451f, 0.592f, 1}));
  EXPECT_EQ(callsOf(protocol::native::Share_uj_sliku).size(), shares);

  struct Case {
    int slot;
    const char* package;
  } cases[] = {{1, "com.instagram.android"}, {2, "com.twitter.android"}, {3, "default_share"}};
  for (const Case& c : cases) {
    tap(button("Prvi_Red_3", c.slot));
    EXPECT_EQ(lastShare(), (std::vector<std::string>{photo, c.package}));
  }
  tap(object("/Galerija/EkranGalerije/kontrola_share_menija/Meni_9_16/Treci_Red/dugme_more_apps"));
  EXPECT_EQ(callsOf(protocol::native::MoreApps).size(), 1u);
}

// Tall screens move the 9:16 first rows up and shrink them.
TEST_F(ShareMenuTest, TallScreensFitTheFirstRows) {
  struct Case {
    int width, height;
    float y, scale;
  } cases[] = {{1000, 2100, 0.64f, 0.87f}, {1000, 1900, 0.68f, 0.901f}, {1080, 1920, 0, 1}};
  // The height-to-width ratios are 2.1, 1.9 and about 1.78. The tallest screen shrinks the row
  // most, and the plain 9:16 one leaves it at offset 0 and full size.
  for (const Case& c : cases) {
    // Each pass launches the app anew, so the layout is worked out for that screen size from a
    // fresh scene.
    openOnAPhoto(c.width, c.height);
    SceneObject& row = object("/Galerija/EkranGalerije/kontrola_share_menija/Meni_9_16/Prvi_Red_2");
    EXPECT_FLOAT_EQ(row.localPosition().y, c.y) << c.height;
    EXPECT_FLOAT_EQ(row.localScale().x, c.scale) << c.height;
  }
}

}  // namespace
