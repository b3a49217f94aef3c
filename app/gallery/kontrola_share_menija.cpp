/*
 * Lays out the share menu and turns its taps into share requests. kontrolaShareMenija opens the
 * menu for the screen's aspect ratio and the first-row variant with the configured number of
 * buttons. Each kontrolaShareMenijaZaRedove paints its children from the button lists in
 * Podesavanja when enabled, recolours them on press and release, and on a click sends the button's
 * package to the gallery by name. The field red decides which list, colours and click rule a row
 * uses, and any value but 1 or 2 opens more apps. kontrolaShareMenijaTreciRed is one fixed button
 * for that same action.
 */
#include "app/gallery/kontrola_share_menija.h"

#include <optional>

#include "app/core/app_context.h"
#include "app/core/call_by_name.h"
#include "app/core/instalirane_aplikacije.h"
#include "app/core/komunikacija.h"
#include "app/core/podesavanja.h"
#include "app/core/zvuci.h"
#include "app/gallery/share_buttons.h"
#include "app/protocol/protocol.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"

using namespace engine;
using share_buttons::Drugi;
using share_buttons::Prvi;

namespace {
constexpr Vec3 kVelicinaIkonice{0.5192f, 0.5192f, 1};

// Every quad under the object, itself included.
void tint(SceneObject& o, Color boja) {
  // The colour goes into the material, so other quads using the same material change too.
  if (auto* quad = o.getComponent<QuadRenderer>(); quad && quad->material) quad->material->color = boja;
  for (const auto& child : o.children()) tint(*child, boja);
}

// The colour of the first quad under the object, itself included.
std::optional<Color> tintOf(SceneObject& o) {
  if (auto* quad = o.getComponent<QuadRenderer>(); quad && quad->material) return quad->material->color;
  for (const auto& child : o.children())
    if (auto boja = tintOf(*child)) return boja;
  return std::nullopt;
}

// The press and release rule of the menu: a press that hits anything forgets
// the last pressed button; a release on the pressed one clicks it.
void addRowButtons(TapButtons& taps, SceneObject& row, const std::function<void(int)>& press,
                   const std::function<void(int)>& click) {
  // Covers the children present now; one added later gets no button. The lambdas copy press and
  // click, as the references end with this call.
  for (std::size_t i = 0; i < row.childCount(); ++i) {
    int indeks = static_cast<int>(i);
    taps.add(
        &row.child(i), [click, indeks] { click(indeks); }, [press, indeks] { press(indeks); });
  }
}
}  // namespace

// ------------------------------------------------------------------ root

void kontrolaShareMenija::onEnable() { Ukljuci_Odgovarajucu_Varijantu_Po_Dugmicima(); }

// The order matters: all children go off first, and the last step opens the one menu wanted.
void kontrolaShareMenija::start() {
  IskljuciSvuDecu();
  PrilagodiDugmiceS8();
  Ukljuci_Odgovarajucu_Varijantu_po_aspect_ratiu();
}

void kontrolaShareMenija::IskljuciSvuDecu() {
  for (const auto& child : object().children()) child->setActive(false);
}

void kontrolaShareMenija::PrilagodiDugmiceS8() {
  Vec2 screen = engine().screenSize();
  // Height over width: 1920 by 1080 gives 1.78 and keeps the layout, 2160 by 1080 gives exactly
  // 2.0 and takes 0.68 and 0.901, and 2340 by 1080 gives 2.17 and takes 0.64 and 0.87.
  float r = screen.y / screen.x;
  if (r <= 1.8f) return;
  bool vrloVisok = r > 2.0f;
  for (SceneObject* red : Varijante_Za_Prvi_Red[static_cast<std::size_t>(Podesavanja::AspecRatio::_9_16)]) {
    if (!red) continue;
    red->setLocalPosition({0, vrloVisok ? 0.64f : 0.68f, 0});
    float s = vrloVisok ? 0.87f : 0.901f;
    red->setLocalScale({s, s, s});
  }
}

void kontrolaShareMenija::Ukljuci_Odgovarajucu_Varijantu_po_aspect_ratiu() {
  auto aspekt = static_cast<std::size_t>(podesavanja(*this).myAspectRatio);
  if (SceneObject* meni = Meniji_po_aspect_ratioU[aspekt]) meni->setActive(true);
}

void kontrolaShareMenija::Ukljuci_Odgovarajucu_Varijantu_Po_Dugmicima() {
  auto aspekt = static_cast<std::size_t>(podesavanja(*this).myAspectRatio);
  const auto& prvi = Varijante_Za_Prvi_Red[aspekt];
  for (SceneObject* red : prvi)
    if (red) red->setActive(false);
  // The parser keeps the count within 1 to 4, the rows there are.
  auto broj = static_cast<std::size_t>(podesavanja(*this).share_varijanta_prvi_red - 1);
  // A count of 3 gives index 2. A count of 0 would wrap to a huge index, which the bound here
  // rejects, leaving the row without a variant.
  if (broj < prvi.size() && prvi[broj]) prvi[broj]->setActive(true);
  for (SceneObject* red : Varijante_Za_Drugi_Red[aspekt])
    if (red) red->setActive(false);
}

void kontrolaShareMenija::describe(FieldVisitor& v) const {
  v.enumField("myAspectRatio", std::to_string(static_cast<int>(podesavanja(*this).myAspectRatio)));
}

// ------------------------------------------------------------------ rows

SceneObject* kontrolaShareMenijaZaRedove::dugme(int indeks) const {
  // Null for an index outside the row; ObojiDugme and Stavi_Ikonicu accept that and do nothing.
  if (indeks < 0 || static_cast<std::size_t>(indeks) >= object().childCount()) return nullptr;
  return &object().child(static_cast<std::size_t>(indeks));
}

void kontrolaShareMenijaZaRedove::awake() {
  addRowButtons(
      taps_, object(), [this](int i) { PrstDoleNaDugme(i); },
      [this](int i) {
        Zvuci::pusti(*this, 0);
        Kliknuto_Dugme(i);
      });
  taps_.onEveryRelease([this] { PrstGore(); });
}

// Repeated at each enabling, so a list changed meanwhile shows up on the next opening.
void kontrolaShareMenijaZaRedove::onEnable() { Postavi_Dugmice(); }

void kontrolaShareMenijaZaRedove::update() { taps_.poll(engine()); }

void kontrolaShareMenijaZaRedove::Postavi_Dugmice() {
  const Podesavanja& p = podesavanja(*this);
  if (red == 1) {
    // A slot the list leaves untinted keeps the colour it has, pressed or not,
    // so a release does not paint it with a colour it never had.
    for (std::size_t i = 0; i < object().childCount() && i < boje_prvog_reda.size(); ++i) {
      SceneObject& plate = object().child(i);
      if (plate.childCount() == 0) continue;
      if (auto boja = tintOf(plate.child(0))) boje_prvog_reda[i] = boje_prvog_reda_pritisnuto[i] = *boja;
    }
    for (int s = 1; s <= 4 && p.share_varijanta_prvi_red >= s; ++s) {
      Prvi vrsta = p.Dugme_Prvi_Red[static_cast<std::size_t>(s - 1)];
      // Slot 4 takes DefaultShare and nothing else. Slots 1 to 3 take any kind that has a look,
      // except that slot 3 refuses Instagram.
      bool prihvacena =
          s == 4 ? vrsta == Prvi::DefaultShare : share_buttons::hasLook(vrsta) && (s < 3 || vrsta != Prvi::Instagram);
      if (!prihvacena) {
        if (s == 4) return;
        // No list yet: the plate stays untinted but shows what a click does.
        if (vrsta == Prvi::Save) Stavi_Ikonicu(1, s - 1, static_cast<int>(vrsta));
        continue;
      }
      const share_buttons::FirstRowLook& izgled = share_buttons::lookOf(vrsta);
      ObojiDugme(dugme(s - 1), izgled.normal);
      Stavi_Ikonicu(1, s - 1, static_cast<int>(vrsta));
      // Kept for PrstDoleNaDugme and PrstGore, which recolour the slot without consulting the
      // list.
      boje_prvog_reda[static_cast<std::size_t>(s - 1)] = izgled.normal;
      boje_prvog_reda_pritisnuto[static_cast<std::size_t>(s - 1)] = izgled.pressed;
    }
  } else if (red == 2) {
    // Slot 1 is handled whatever the count: 0 gives slot 1 alone, 3 gives slots 1 to 3.
    for (int s = 1; s <= 5 && (s == 1 || p.share_varijanta_drugi_red >= s); ++s) {
      Drugi vrsta = p.Dugme_Drugi_red[static_cast<std::size_t>(s - 1)];
      if (vrsta < Drugi::ima_facebook_mess || vrsta > Drugi::default_dugme) continue;
      ObojiDugme(dugme(s - 1), share_buttons::kRowNormal);
      Stavi_Ikonicu(2, s - 1, static_cast<int>(vrsta));
    }
  } else {
    ObojiDugme(dugme(0), share_buttons::kRowNormal);
  }
}

// A button's child 0 is its plate and child 1 holds the icon, so tinting leaves the icon's colour
// alone.
void kontrolaShareMenijaZaRedove::ObojiDugme(SceneObject* button, Color boja) {
  if (button && button->childCount() > 0) tint(button->child(0), boja);
}

// indeks_ikonice is a value of Prvi or Drugi, chosen by red_ikonice, so the two must match or
// another icon appears.
void kontrolaShareMenijaZaRedove::Stavi_Ikonicu(int red_ikonice, int indeks_dugmeta, int indeks_ikonice) {
  SceneObject* button = dugme(indeks_dugmeta);
  if (!button || button->childCount() < 2 || (red_ikonice != 1 && red_ikonice != 2)) return;
  share_buttons::Icon ikonica = red_ikonice == 1 ? share_buttons::iconOf(static_cast<Prvi>(indeks_ikonice))
                                                 : share_buttons::iconOf(static_cast<Drugi>(indeks_ikonice));
  SceneObject& holder = button->child(1);
  for (const auto& old : holder.children()) old->setActive(false);
  // One icon object per holder, made the first time and reused after.
  SceneObject* icon = holder.childCount() > 0 ? &holder.child(0) : &scene().createObject("Ikonica", &holder);
  auto* text = icon->getComponent<TextMesh>();
  // Size and order are set once, when the text is made; glyph and font family change on each call.
  if (!text) {
    text = &icon->addComponent<TextMesh>();
    text->fontSize = 10;
    text->characterSize = 1;
    text->sortingOrder = 6;
  }
  std::string glyph;
  char32_t c = ikonica.codepoint;  // every icon lies in the basic plane
  // UTF-8 in three bytes, the form for U+0800 to U+FFFF: U+E123 becomes EE 84 A3.
  glyph += static_cast<char>(0xE0 | (c >> 12));
  glyph += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  glyph += static_cast<char>(0x80 | (c & 0x3F));
  text->text = glyph;
  text->fontFamily = std::string(ikonica.family);
  icon->setLocalPosition({0, 0, -0.01f});
  icon->setLocalScale(kVelicinaIkonice);
  icon->setLocalRotation({});
  icon->setActive(true);
}

void kontrolaShareMenijaZaRedove::PrstDoleNaDugme(int indeks) {
  if (red == 1) {
    // The first row has four stored colours; a press on a later child changes nothing.
    if (indeks < 4) ObojiDugme(dugme(indeks), boje_prvog_reda_pritisnuto[static_cast<std::size_t>(indeks)]);
  } else {
    ObojiDugme(dugme(indeks), share_buttons::kRowPressed);
  }
}

void kontrolaShareMenijaZaRedove::PrstGore() {
  if (red == 1) {
    Oboji_Prvi_Red_U_Osnovne_Boje();
    return;
  }
  for (std::size_t i = 0; i < object().childCount(); ++i) ObojiDugme(&object().child(i), share_buttons::kRowNormal);
}

void kontrolaShareMenijaZaRedove::Oboji_Prvi_Red_U_Osnovne_Boje() {
  for (std::size_t i = 0; i < object().childCount() && i < boje_prvog_reda.size(); ++i)
    ObojiDugme(&object().child(i), boje_prvog_reda[i]);
}

void kontrolaShareMenijaZaRedove::Kliknuto_Dugme(int indeks_dugmeta) {
  const Podesavanja& p = podesavanja(*this);
  std::string paket;
  if (red == 1) {
    // Four slots here and five in the second row, the same limits as in Postavi_Dugmice.
    if (indeks_dugmeta < 0 || indeks_dugmeta > 3) return;
    // Read at the click, so if the list changed since Postavi_Dugmice ran, the click follows the
    // new entry.
    paket = firstRowPackage(p.Dugme_Prvi_Red[static_cast<std::size_t>(indeks_dugmeta)]);
  } else if (red == 2) {
    if (indeks_dugmeta < 0 || indeks_dugmeta > 4) return;
    paket = secondRowPackage(p.Dugme_Drugi_red[static_cast<std::size_t>(indeks_dugmeta)]);
  } else {
    if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->MoreApps();
    return;
  }
  // The gallery gets the package and adds the photo shown itself; with none shown it drops the
  // request.
  callByName(*this, kontroler_Galerije, protocol::message::Shareuj_Sliku, paket);
}

void kontrolaShareMenijaZaRedove::describe(FieldVisitor& v) const {
  v.field("red", red);
  v.field("temp_transform", taps_.temp_transform);
}

// ------------------------------------------------------------------ more apps

void kontrolaShareMenijaTreciRed::awake() {
  // Without a child there is no button to register, and update polls an empty set.
  if (object().childCount() == 0) return;
  SceneObject& button = object().child(0);
  if (button.childCount() > 0) tint(button.child(0), share_buttons::kMoreApps);
  taps_.add(&button, [this] { Kliknuto_Dugme(0); });
}

void kontrolaShareMenijaTreciRed::update() { taps_.poll(engine()); }

void kontrolaShareMenijaTreciRed::Kliknuto_Dugme(int) {
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->MoreApps();
}
