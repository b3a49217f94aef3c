/*
 * Builds the home screen under a root that is switched off before anything is added to it. The
 * texts, two alternative background panels, three labelled buttons and a gift icon come first. The
 * controller is added last, to a child object made early on, and is then given the buttons and the
 * root it belongs to.
 */
#include "app/scene/home_screen.h"

#include "app/core/main_screen_buttons_patch_s8.h"
#include "app/home/kontrola_pocetni_ekran.h"
#include "app/scene/scene_parts.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"

using namespace engine;
using namespace scene_parts;

namespace {
constexpr Color kCameraFace{0.93f, 0.35f, 0.3f, 1};
constexpr Color kGalleryFace{0.24f, 0.46f, 0.85f, 1};
constexpr Color kMoreFace{0.16f, 0.17f, 0.2f, 1};
constexpr Color kSubtitle{0.75f, 0.76f, 0.8f, 1};
// White at 5% opacity, so the panel only slightly lightens what lies behind it.
constexpr Color kPanel{1, 1, 1, 0.05f};
// These code points lie in Unicode's private use area, so they stand for these pictures only in
// the icon font.
constexpr char32_t kIconCamera = 0xe412;   // photo_camera
constexpr char32_t kIconGallery = 0xe413;  // photo_library
constexpr char32_t kIconApps = 0xe5c3;     // apps
constexpr char32_t kIconGift = 0xe8f6;     // card_giftcard
}  // namespace

kontrolaPocetniEkran& buildHomeScreen(Engine& engine) {
  Scene& scene = engine.scene();
  SceneObject& root = scene.createObject("PocetniEkran");
  root.setActive(false);
  SceneObject& skripta = scene.createObject("skripta_pocetni_ekran", &root);

  addText(engine, root, "Naslov", "Vistora", {0, 3.1f, 0}, 0.9f).bold = true;
  addText(engine, root, "Podnaslov", "A selfie camera with 60 looks", {0, 2.3f, 0}, 0.28f).color = kSubtitle;

  // The panel behind the buttons: a tall screen has room for a taller one.
  SceneObject& pozadina = scene.createObject("Pozadina_Dugmica", &root);
  auto& patch = pozadina.addComponent<MainScreenButtonsPatchS8>();
  // Both panels are made in the same place, and the patch component gets a pointer to each.
  // Centred on y -1, the 6.2 panel spans -4.1 to 2.1 and the 5.4 one -3.7 to 1.7; either encloses
  // the buttons, which reach from -3.5 to 1.45. A button moved past those limits would stick out.
  // The name decides which field is set, compared as text through string_view because the pair
  // holds plain character pointers.
  for (auto [name, height] : {std::pair{"bckS8", 6.2f}, std::pair{"bckStandard", 5.4f}}) {
    SceneObject& panel = scene.createObject(name, &pozadina);
    // The panel's z of 0.2 puts it behind the buttons, which stand at 0.
    panel.setLocalPosition({0, -1.0f, 0.2f});
    panel.setLocalScale({4.8f, height, 1});
    panel.addComponent<QuadRenderer>(makeMaterial({}, kPanel));
    (std::string_view(name) == "bckS8" ? patch.bckS8 : patch.bckStandard) = &panel;
  }

  // Built before the controller, whose awake reads its buttons.
  SceneObject& camera =
      addLabelledButton(engine, root, "dugme_camera", {0, 0.7f, 0}, {4.2f, 1.5f}, kIconCamera, "Camera", kCameraFace);
  SceneObject& gallery = addLabelledButton(engine, root, "dugme_gallery", {0, -1.2f, 0}, {4.2f, 1.5f}, kIconGallery,
                                           "Gallery", kGalleryFace);
  SceneObject& more = addLabelledButton(engine, root, "dugme_more_apps", {0, -3.0f, 0}, {4.2f, 1.0f}, kIconApps,
                                        "More Apps", kMoreFace);

  SceneObject& gift = scene.createObject("poklon", &root);
  gift.setLocalPosition({2.2f, 4.4f, 0});
  addIcon(engine, gift, "Ikona", kIconGift, 0.5f);

  auto& k = skripta.addComponent<kontrolaPocetniEkran>();
  k.dugme_camera = &camera;
  k.dugme_gallery = &gallery;
  k.dugme_more_apps = &more;
  k.PocetniEkran = &root;
  return k;
}
