/*
 * Measures how texts fit their boxes in one language and collects a finding for each one that does
 * not. proveriJezik switches the catalogue first, then runs Provera::proveri over the catalogue's
 * standard 3D texts and over each run-time text, trying its entries and numbers and afterwards
 * restoring its string, scale and position. For a text, granice gives the drawn rectangle in world
 * units, and the nearest collider above it, or else the screen, gives the box. A text that leaves
 * its box is reported for that alone; only one that stays inside is tested against other
 * colliders. All findings go into one list owned by proveriJezik.
 */
#include "app/localisation/text_fit.h"

#include <algorithm>
#include <cmath>

#include "app/localisation/jezici.h"
#include "app/localisation/spisak_tekstova.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace text_fit {

namespace {

// Room kept between a text and the edge of its box or a button beside it.
constexpr float kMargin = 0.08f;
// ... but no more than this share of a small button's side.
constexpr float kMarginShare = 0.06f;
// Scales are suggested in steps of this, rounded down.
constexpr float kScaleStep = 0.05f;

float right(const Rect& r) { return r.x + r.width; }
float top(const Rect& r) { return r.y + r.height; }

Rect shrunk(const Rect& r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

bool inside(const Rect& inner, const Rect& outer) {
  // The slack absorbs float rounding, so a text that exactly touches the edge still counts as
  // inside.
  constexpr float kSlack = 1e-4f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && right(inner) <= right(outer) + kSlack &&
         top(inner) <= top(outer) + kSlack;
}

// The comparisons are strict: rectangles that only share an edge do not overlap.
bool overlap(const Rect& a, const Rect& b) { return a.x < right(b) && b.x < right(a) && a.y < top(b) && b.y < top(a); }

// Only two opposite corners are transformed, so the result is the true extent just for objects not
// turned at an oblique angle. The min and abs keep it valid under a negative scale.
Rect worldRect(const SceneObject& o, const Rect& local) {
  Mat4 m = o.localToWorld();
  Vec3 a = m.transformPoint({local.x, local.y, 0}), b = m.transformPoint({right(local), top(local), 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Rect colliderRect(const BoxCollider& c) {
  Vec3 size = c.size, scale = c.object().lossyScale();
  Vec3 centre = c.worldCenter();
  float w = std::abs(size.x * scale.x), h = std::abs(size.y * scale.y);
  return {centre.x - w / 2, centre.y - h / 2, w, h};
}

Rect screenRect(const Camera& camera, Vec2 screen) {
  Vec3 a = camera.screenToWorldPoint({0, 0, 0}), b = camera.screenToWorldPoint({screen.x, screen.y, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The search begins at the parent, so a collider on the text object itself is not taken as its
// box.
const BoxCollider* holder(const SceneObject& o) {
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (const auto* c = p->getComponent<BoxCollider>()) return c;
  return nullptr;
}

const SceneObject& topRoot(const SceneObject& o) {
  const SceneObject* p = &o;
  while (p->parent()) p = p->parent();
  return *p;
}

bool isAncestor(const SceneObject& a, const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (p == &a) return true;
  return false;
}

// Shown whenever the text is: active from the object up to where their branches meet.
bool shownWith(const SceneObject& obstacle, const SceneObject& text) {
  // The walk stops at the first object that is also above the text. Switching off that one or
  // anything higher hides both, so only the obstacle's own branch has to be active.
  for (const SceneObject* p = &obstacle; p && !isAncestor(*p, text); p = p->parent())
    if (!p->activeSelf()) return false;
  return true;
}

// Parents come before their children; proveri stops at the first obstacle, so this order decides
// which one is named.
void collectColliders(const SceneObject& o, std::vector<const BoxCollider*>& out) {
  if (const auto* c = o.getComponent<BoxCollider>()) out.push_back(c);
  for (const auto& child : o.children()) collectColliders(*child, out);
}

// How much the text may grow (or must shrink) about its anchor, the object's
// position, to stay inside `room`.
float fitFactor(Vec3 anchor, const Rect& text, const Rect& room) {
  // Each side of the text limits the factor separately and the tightest wins. With the anchor at
  // 0, a text from -2 to 2 and a room from -1 to 3, the left allows 1/2 and the right 3/2, so a
  // text with no tighter vertical limit gets 0.5.
  float factor = 1e9f;
  auto limit = [&](float extent, float space) {
    // A side lying on the anchor does not move with scaling and sets no limit; skipping it also
    // avoids a division by zero. An anchor outside the room gives negative space, which counts as
    // 0.
    if (extent > 1e-5f) factor = std::min(factor, std::max(0.0f, space) / extent);
  };
  limit(anchor.x - text.x, anchor.x - room.x);
  limit(right(text) - anchor.x, right(room) - anchor.x);
  limit(anchor.y - text.y, anchor.y - room.y);
  limit(top(text) - anchor.y, top(room) - anchor.y);
  return factor;
}

// Two decimals, so that the files keep short numbers.
float hundredths(float value) { return std::round(value * 100) / 100; }
// Rounding down keeps the suggestion within the room: scale 1 with factor 0.83 is 16.6 steps, so
// 16 steps, giving 0.8. The outer rounding removes the float residue of the product.
float suggested(float scale, float factor) { return hundredths(std::floor(scale * factor / kScaleStep) * kScaleStep); }

// Holds references only, so the engine, camera, list and catalogue must outlive it. The catalogue
// must already be switched to `jezik`, because proveri reads the current language's entry.
struct Provera {
  Engine& engine;
  const Camera& camera;
  std::string jezik;
  std::vector<Prekoracenje>& nalazi;

  const Spisak_Tekstova& katalog;

  void proveri(const TextMesh& mesh, int unos) {
    const LanguageEntry* e = katalog.trenutni(unos);
    if (!e) return;
    Rect g = granice(engine, camera, mesh);
    if (g.width <= 0) return;
    const SceneObject& o = mesh.object();
    const BoxCollider* box = holder(o);
    Rect plate = box ? colliderRect(*box) : screenRect(camera, engine.screenSize());
    // The share applies while the shorter side is below about 1.33 units: a side of 1 gets a
    // margin of 0.06, a side of 2 the full 0.08.
    Rect kutija = shrunk(plate, std::min(kMargin, kMarginShare * std::min(plate.width, plate.height)));
    Vec3 anchor = o.position();
    auto nalaz = [&](std::string prepreka, const Rect& room) {
      nalazi.push_back({jezik, unos, o.path(), mesh.text, kutija, g, std::move(prepreka),
                        suggested(e->skala, fitFactor(anchor, g, room)), std::nullopt});
    };
    if (!inside(g, kutija)) {
      nalaz({}, kutija);
      // A shift helps a centred text placed off its box's centre (a corner
      // label); a text on the centre, or one anchored at an edge beside an
      // icon, must scale instead.
      bool centred = mesh.anchor == TextAnchor::UpperCenter || mesh.anchor == TextAnchor::MiddleCenter ||
                     mesh.anchor == TextAnchor::LowerCenter;
      bool offCentre = std::abs(anchor.x - (kutija.x + kutija.width / 2)) > 0.1f * kutija.width;
      // With the height inside and the width no larger than the box, only one side can stick out,
      // so one horizontal shift is enough.
      bool fitsAcross = g.width <= kutija.width && g.y >= kutija.y && top(g) <= top(kutija);
      if (centred && offCentre && fitsAcross) {
        // Positive moves the text right, away from the left edge; negative moves it left.
        float shift = g.x < kutija.x ? kutija.x - g.x : right(kutija) - right(g);
        // Local units of the text's parent, rounded away from the edge.
        float perUnit = std::abs(o.parent() ? o.parent()->lossyScale().x : 1.0f);
        float step = 0.01f * (shift < 0 ? -1.0f : 1.0f);
        // Whole hundredths, rounded up in size, so the text is not left short of the box. A shift
        // of 0.123 under a parent scale of 2 is 0.0615 local units, hence 7 steps or 0.07 added to
        // the entry's offset.
        nalazi.back().offsetKojiStaje = hundredths(e->offset_x + std::ceil(std::abs(shift / perUnit) / 0.01f) * step);
      }
      return;
    }

    std::vector<const BoxCollider*> colliders;
    // A boxed text is compared with the colliders under its box's parent, a free text with those
    // of its whole tree.
    collectColliders(box && box->object().parent() ? *box->object().parent() : topRoot(o), colliders);
    for (const BoxCollider* c : colliders) {
      const SceneObject& other = c->object();
      if (box == c || isAncestor(other, o) || !shownWith(other, o)) continue;
      Rect r = colliderRect(*c);
      if (inside(g, r) || !overlap(g, r)) continue;  // a plate behind the text, or clear of it
      // The obstacle's centre decides which side of the room is cut. For a room from 0 to 10, an
      // anchor at 4 and an obstacle from 6 to 8, the room ends at 5.92. The remaining width can be
      // negative, which fitFactor turns into a scale of 0.
      Rect room = kutija;
      if (r.x + r.width / 2 > anchor.x)
        room.width = std::min(right(room), r.x - kMargin) - room.x;
      else
        room = {std::max(room.x, right(r) + kMargin), room.y, right(room) - std::max(room.x, right(r) + kMargin),
                room.height};
      return nalaz(other.path(), room);
    }
  }
};

}  // namespace

Rect granice(Engine& engine, const Camera& camera, const TextMesh& mesh) {
  // The screen distance between two points one world unit apart gives the pixels per unit at which
  // the ink is measured.
  Vec3 a = camera.worldToScreenPoint({0, 0, 0}), b = camera.worldToScreenPoint({0, 1, 0});
  float pixelsPerUnit = std::abs(b.y - a.y);
  Rect local = mesh.measureInk(engine.text(), pixelsPerUnit);
  // The empty rectangle has no width, which proveri takes as nothing to check.
  if (local.width <= 0) return {};
  return worldRect(mesh.object(), local);
}

std::vector<Prekoracenje> proveriJezik(Engine& engine, Spisak_Tekstova& katalog, int jezik,
                                       const std::vector<RunTimeText>& runTime) {
  std::vector<Prekoracenje> nalazi;
  SceneObject* main = engine.scene().find("Main Camera");
  const Camera* camera = main ? main->getComponent<Camera>() : nullptr;
  // Without the main camera the list comes back empty and the language is not switched.
  if (!camera) return nalazi;
  katalog.Promeni_Jezik_Po_Indeksu(jezik);
  Provera provera{engine, *camera, jezici::svi()[static_cast<std::size_t>(jezik)].ime, nalazi, katalog};
  for (const Spisak_Tekstova::Tekstovi& t : katalog.tekstovi)
    if (t.transform_teksta && t.Tip_doticnog_teksta == Spisak_Tekstova::Tip_teksta::Standardan_3d_Text)
      provera.proveri(*t.transform_teksta, t.redni_broj_u_xml_u);
  for (const RunTimeText& r : runTime) {
    SceneObject* o = engine.scene().findByPath(r.putanja);
    TextMesh* mesh = o ? o->getComponent<TextMesh>() : nullptr;
    if (!mesh) continue;
    std::string kept = mesh->text;
    Vec3 scale = o->localScale(), position = o->localPosition();
    // A text without numbers still needs one pass per entry, so a single 0 stands in.
    std::vector<int> brojevi = r.brojevi.empty() ? std::vector<int>{0} : r.brojevi;
    for (int unos : r.unosi)
      for (int broj : brojevi) {
        // The entry must be set before the check, since proveri measures the mesh as it currently
        // stands.
        katalog.postavi(*mesh, unos, broj);
        provera.proveri(*mesh, unos);
      }
    mesh->text = kept;
    o->setLocalScale(scale);
    o->setLocalPosition(position);
  }
  return nalazi;
}

}  // namespace text_fit
