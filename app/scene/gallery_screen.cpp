/*
 * Assembles the gallery's object tree and fills in its controller, which sits on the screen object
 * and gets pointers to the parts as they are made. Two picture groups, each with a material of its
 * own, hang under a holder that is switched off separately from the root. The corner and paging
 * buttons are placed from the screen size read during the build, and nothing here moves them
 * afterwards. The objects of other screens come in through the refs and are passed on to the
 * controller at the end.
 */
#include "app/scene/gallery_screen.h"

#include <algorithm>

#include "app/core/podesavanja.h"
#include "app/gallery/kontrola_galerije.h"
#include "app/gallery/photo_fit.h"
#include "app/scene/scene_parts.h"
#include "app/scene/share_menu.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/runtime/engine.h"

using namespace engine;
using namespace scene_parts;

namespace {

constexpr Color kButtonFace{0.16f, 0.17f, 0.2f, 1};
constexpr Color kFrame{0.93f, 0.93f, 0.95f, 1};
// The frame is 3% larger than the photo's plane, so 1.5% of the group's size shows on each side.
constexpr float kFrameBorder = 1.03f;

// A picture group: the frame behind, the photo's plane in front, both unit
// quads that the group's scale sizes; slid by its four clips.
SceneObject& addPictureGroup(Engine& engine, SceneObject& parent, const char* name, const MaterialPtr& photo) {
  SceneObject& group = engine.scene().createObject(name, &parent);
  SceneObject& frame = engine.scene().createObject("Okvir", &group);
  frame.setLocalScale({kFrameBorder, kFrameBorder, 1});
  frame.setLocalPosition({0, 0, 0.1f});
  frame.addComponent<QuadRenderer>(makeMaterial({}, kFrame));
  SceneObject& plane = engine.scene().createObject("Slika", &group);
  // Changes the caller's material itself, not a copy: the controller holds the same one, and what
  // it sets there shows on this plane.
  photo->blend = BlendMode::Opaque;
  plane.addComponent<QuadRenderer>(photo);
  addSlideClips(engine, group);
  return group;
}

}  // namespace

kontrolaGalerije& buildGalleryScreen(Engine& engine, const GalleryRefs& refs) {
  Scene& scene = engine.scene();
  SceneObject& root = scene.createObject("Galerija");
  root.setActive(false);
  SceneObject& screen = scene.createObject("EkranGalerije", &root);
  kontrolaGalerije& g = screen.addComponent<kontrolaGalerije>();

  SceneObject& title = scene.createObject("Za_Animaciju_Naslova", &screen);
  addText(engine, title, "NaslovGallery", "Gallery", {0, 4.62f, 0}, 0.45f);
  g.Za_Animaciju_Naslova = &title;
  // Inside the narrowest screens; 48 dp is 1/11 of a phone's short side.
  Vec2 size = engine.screenSize();
  // Half the world's width, as the view is 10 units high: 2.8125 on a 1080 by 1920 screen.
  float halfWidth = 5 * size.x / size.y;
  // The size of a 48 dp touch target in world units. At 1080 by 1920 it is 1080 / 11 * 10 / 1920,
  // about 0.51; a screen wider than tall counts 0.75 of its height as the short side.
  float dp = (size.x < size.y ? size.x : 0.75f * size.y) / 11 * 10 / size.y;
  // The corner buttons are 0.7 wide, so a centre 0.4 from the edge leaves a gap of 0.05. At 9:16
  // the limit of 2.2 holds; at 9:20 halfWidth is 2.25 and the centre moves in to 1.85.
  float cornerX = std::min(2.2f, halfWidth - 0.4f);
  g.dugme_back = &addButton(engine, screen, "dugme_back", {-cornerX, 4.62f, 0}, {0.7f, 0.7f}, kButtonFace);
  addIcon(engine, *g.dugme_back, "Ikona", 0xe5c4, 0.5f);
  g.dugme_home = &addButton(engine, screen, "dugme_home", {cornerX, 4.62f, 0}, {0.7f, 0.7f}, kButtonFace);
  addIcon(engine, *g.dugme_home, "Ikona", 0xe88a, 0.5f);

  SceneObject& pictures = scene.createObject("Parent_slike_za_rezoluciju_10_16_i_uze", &screen);
  pictures.setActive(false);
  g.Parent_slike_za_rezoluciju_10_16_i_uze = &pictures;
  g.mat_slike = makeMaterial();
  g.mat_slike_pom = makeMaterial();
  g.Slika_Sve = &addPictureGroup(engine, pictures, "Slika_Sve", g.mat_slike);
  g.Slika_Sve_pom = &addPictureGroup(engine, pictures, "Slika_Sve_pom", g.mat_slike_pom);
  g.Slika_Sve_pom->setLocalPosition(kontrolaGalerije::kMirovanjePomocne);

  // The paging buttons sit on the picture's edges, at its height, on screen.
  auto aspect = Podesavanja::classifyAspect(static_cast<int>(size.x), static_cast<int>(size.y));
  PhotoFit rest = fitPhoto(size.y / size.x, aspect, 1, 1);
  // The width follows the touch target but stays at 0.6 or more: at 9:16 the target gives about
  // 0.54, so 0.6 is used, while at 3:4 it gives about 0.72.
  Vec2 paging{std::max(0.6f, 1.05f * dp), 1.0f};
  // Takes the nearer of the picture's edge and the screen's edge, then steps in by half a button
  // and 0.05. If the picture reaches the sides of a 9:16 screen, the centre is at 2.8125 - 0.3 -
  // 0.05 = 2.4625.
  float edge = std::min(rest.scale.x * 0.5f, halfWidth) - paging.x / 2 - 0.05f;
  g.dugme_prethodna_slika =
      &addButton(engine, screen, "dugme_prethodna_slika", {-edge, rest.position.y, -0.5f}, paging, kButtonFace);
  addIcon(engine, *g.dugme_prethodna_slika, "Ikona", 0xe5cb, 0.6f);
  g.dugme_sledeca_slika =
      &addButton(engine, screen, "dugme_sledeca_slika", {edge, rest.position.y, -0.5f}, paging, kButtonFace);
  addIcon(engine, *g.dugme_sledeca_slika, "Ikona", 0xe5cc, 0.6f);

  buildShareMenu(engine, screen, screen);

  g.kontrola_efekata = refs.effectsCatalogue;
  g.kontrolerKamere = refs.cameraScreen;
  g.PocetniEkran = refs.homeScreen;
  g.objekti_koji_treba_da_se_ukljuce_ulaz_iz_kamere = refs.cameraObjects;
  return g;
}
