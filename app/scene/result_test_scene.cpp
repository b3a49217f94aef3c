// The result screen's test scene: nothing of the app's scene opens the
// result screen, so it has a scene of its own for tests and scripts.
#include <memory>
#include <string>

#include "app/core/kratka_poruka.h"
#include "app/gallery/photo_planes.h"
#include "app/result/top_interfejs.h"
#include "app/result/zadnji_ekran_skripta.h"
#include "app/scene/scene_entry.h"
#include "app/scene/scene_parts.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine.h"

using namespace engine;
using namespace scene_parts;

namespace {

constexpr Color kLice{0.16f, 0.17f, 0.2f, 1};
constexpr Color kPritisnuto{0.1f, 0.1f, 0.13f, 1};
constexpr Color kTabla{0.93f, 0.93f, 0.95f, 1};
constexpr float kSlikaY = 0.6f;

// A button whose child 1 holds its pressed look (child 0) and its normal
// look (child 1); child 0 is its icon.
SceneObject& addLookButton(Engine& engine, SceneObject& parent, const std::string& name, Vec3 position, char32_t icon) {
  constexpr Vec2 kSize{1.1f, 0.8f};
  SceneObject& button = engine.scene().createObject(name, &parent);
  button.setLocalPosition(position);
  button.addComponent<BoxCollider>(Vec3{kSize.x, kSize.y, 0.05f});
  addIcon(engine, button, "Ikona", icon, 0.5f);
  SceneObject& looks = engine.scene().createObject("Izgled", &button);
  for (auto [look, face] : {std::pair{"Pritisnut", kPritisnuto}, std::pair{"Normalan", kLice}}) {
    SceneObject& plate = engine.scene().createObject(look, &looks);
    plate.setLocalScale({kSize.x, kSize.y, 1});
    plate.setLocalPosition({0, 0, 0.01f});
    plate.addComponent<QuadRenderer>(makeMaterial({}, face));
  }
  looks.child(0).setActive(false);
  return button;
}

// A picture group: the board behind and the photo's plane in front, both
// unit quads sized by the photo.
SceneObject& addPictureGroup(Engine& engine, SceneObject& parent, const char* name, SceneObject*& slika,
                             SceneObject*& tabla, const MaterialPtr& photo) {
  SceneObject& group = engine.scene().createObject(name, &parent);
  tabla = &engine.scene().createObject("tabla", &group);
  tabla->setLocalPosition({0, 0, 0.1f});
  tabla->addComponent<QuadRenderer>(makeMaterial({}, kTabla));
  slika = &engine.scene().createObject("slika", &group);
  photo->blend = BlendMode::Opaque;
  slika->addComponent<QuadRenderer>(photo);
  addSlideClips(engine, group);
  return group;
}

// Something to photograph: stripes of colour across the screen.
void addStripes(Engine& engine) {
  SceneObject& backdrop = engine.scene().createObject("Pozadina");
  const Color colours[] = {{0.85f, 0.3f, 0.25f, 1},
                           {0.95f, 0.75f, 0.2f, 1},
                           {0.3f, 0.7f, 0.4f, 1},
                           {0.25f, 0.45f, 0.85f, 1},
                           {0.55f, 0.3f, 0.7f, 1}};
  for (int i = 0; i < 5; ++i) {
    SceneObject& stripe = engine.scene().createObject("Traka" + std::to_string(i + 1), &backdrop);
    stripe.setLocalPosition({0, 4 - 2.0f * static_cast<float>(i), 1});
    stripe.setLocalScale({12, 2, 1});
    stripe.addComponent<QuadRenderer>(makeMaterial({}, colours[i]));
  }
}

// The frame laid over a photo: as wide as the screen, a sixth of its height;
// its upper part clear (the photo shows through, lightened), its lower part an
// opaque band with a light rule on top.
std::shared_ptr<const Image> makeFrame(int width, int height) {
  Image frame(width, std::max(1, height / 6));
  const int band = frame.height * 2 / 5;
  for (int y = 0; y < frame.height; ++y) {
    const int fromBottom = frame.height - 1 - y;
    for (int x = 0; x < frame.width; ++x) {
      std::uint8_t* p = frame.pixel(x, y);
      if (fromBottom >= band) continue;  // clear: alpha 0
      const bool rule = fromBottom >= band - 4;
      p[0] = rule ? 240 : 28;
      p[1] = rule ? 240 : 30;
      p[2] = rule ? 245 : 38;
      p[3] = 255;
    }
  }
  return std::make_shared<const Image>(std::move(frame));
}

ZadnjiEkranSkripta& buildResultScreen(Engine& engine, SceneObject& top) {
  Scene& scene = engine.scene();
  SceneObject& root = scene.createObject("ZadnjiEkran");
  root.setActive(false);
  ZadnjiEkranSkripta& z = root.addComponent<ZadnjiEkranSkripta>();
  z.TopInterfejs = &top;

  SceneObject& pictures = scene.createObject("Slike", &root);
  pictures.setLocalPosition({0, kSlikaY, -0.2f});
  z.mat_slike = makeMaterial();
  z.mat_slike_pom = makeMaterial();
  z.Slika_Sve = &addPictureGroup(engine, pictures, "Slika_Sve", z.slika, z.tabla, z.mat_slike);
  z.Slika_Sve_pom = &addPictureGroup(engine, pictures, "Slika_Sve_pom", z.slika_pom, z.tabla_pom, z.mat_slike_pom);
  z.Slika_Sve_pom->setLocalPosition(PhotoPlanes::kSpareRest);

  SceneObject& buttons = scene.createObject("Dugmici", &root);
  buttons.setLocalPosition({0, 0, -1});
  z.dugme_delete = &addLookButton(engine, buttons, "dugme_delete", {}, 0xe872);
  z.dugme_share = &addLookButton(engine, buttons, "dugme_share", {}, 0xe3c2);
  z.dugme_share_twit = &addLookButton(engine, buttons, "dugme_share_twit", {}, 0xe3c2);
  z.dugme_share_insta = &addLookButton(engine, buttons, "dugme_share_insta", {}, 0xe412);
  z.dugme_photos = &addLookButton(engine, buttons, "dugme_photos", {}, 0xe413);
  // Neither has an action: they stay off, out of the row.
  z.dugme_share_insta->setActive(false);
  z.dugme_photos->setActive(false);
  z.dugmici = {z.dugme_delete, z.dugme_share, z.dugme_share_twit, z.dugme_share_insta, z.dugme_photos};
  z.dugme_prethodna_slika = &addButton(engine, buttons, "dugme_prethodna_slika", {-2.3f, kSlikaY, 0}, {0.6f, 1}, kLice);
  addIcon(engine, *z.dugme_prethodna_slika, "Ikona", 0xe5cb, 0.6f);
  z.dugme_sledeca_slika = &addButton(engine, buttons, "dugme_sledeca_slika", {2.3f, kSlikaY, 0}, {0.6f, 1}, kLice);
  addIcon(engine, *z.dugme_sledeca_slika, "Ikona", 0xe5cc, 0.6f);
  z.dugme_close = &addButton(engine, buttons, "dugme_close", {2.2f, 4.5f, 0}, {0.7f, 0.7f}, kLice);
  addIcon(engine, *z.dugme_close, "Ikona", 0xe5cd, 0.5f);
  z.Privremeno_Iskljuci = {&pictures, &buttons};

  // Taps during the capture land here and do nothing.
  SceneObject& shield = scene_parts::addBackdrop(engine, root, -2, {0, 0, 0, 0});
  shield.setActive(false);
  z.kolajder = &shield;

  Vec2 size = engine.screenSize();
  z.predefinisanaTekstura = makeFrame(static_cast<int>(size.x), static_cast<int>(size.y));
  return z;
}

}  // namespace

void buildResultTestScene(Engine& engine) {
  Scene& scene = engine.scene();
  Camera& main = addCamera(engine, "Main Camera", 1);
  main.background = {0.07f, 0.07f, 0.09f, 1};
  addStripes(engine);

  SceneObject& notice = scene.createObject("KratkaPoruka");
  notice.addComponent<KratkaPoruka>().tekst = &addText(engine, notice, "Tekst", "", {0, 0.8f, -9}, 0.3f);

  SceneObject& top = scene.createObject("TopInterfejs");
  top.setActive(false);  // woken once its parts are set
  TopInterfejs& t = top.addComponent<TopInterfejs>();
  t.dugme_slikaj = &addButton(engine, top, "dugme_slikaj", {0, -4, -0.5f}, {2.4f, 0.9f}, kLice);
  addIcon(engine, *t.dugme_slikaj, "Ikona", 0xe3af, 0.6f);
  t.elementi = {&addText(engine, top, "Naslov", "Result screen", {0, 4.4f, -0.5f}, 0.45f).object(), t.dugme_slikaj};
  t.ZadnjiEkran = &buildResultScreen(engine, top).object();
  top.setActive(true);
}
