#include "app/scene/effect_strip.h"

#include <algorithm>
#include <cmath>

#include "app/core/app_context.h"
#include "app/core/podesavanja.h"
#include "app/effects/kontrola_efekata.h"
#include "app/effects/kontroler_poredjaj_efekte.h"
#include "app/effects/slajder_i_kliker.h"
#include "app/effects/slajder_za_efekte.h"
#include "app/scene/scene_parts.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {
const Color kTileFace{0.11f, 0.115f, 0.135f, 1};
const Color kPictureStandIn{0.3f, 0.31f, 0.34f, 1};
// White on the tile's face is about 17:1; the selection is the frame.
const Color kLabelColor{0.93f, 0.93f, 0.95f, 1};
const Color kFrameColor{1.0f, 0.64f, 0.16f, 1};
const Color kBackgroundColor{0, 0, 0, 0.35f};

// A tile in row units: its picture on top, its name in the band under it.
constexpr float kTileWidth = 1.0f;
constexpr float kTileHeight = 1.24f;
constexpr float kPictureSide = 0.94f;
constexpr float kPictureY = 0.12f;
constexpr float kLabelY = -0.49f;
constexpr float kLabelHeight = 0.17f;
// The highlight stands this far below its tile (the strip controller puts it
// there); its frame is drawn around the whole tile.
constexpr float kHighlightDrop = 0.416f;
constexpr float kFrame = 0.06f;
// The tile with its frame, from the tile's centre.
constexpr float kOuterHalfWidth = kTileWidth / 2 + kFrame;
constexpr float kOuterHalfHeight = kTileHeight / 2 + kFrame;
// World units between the window's edges and the tiles' frames.
constexpr float kWindowMargin = 0.04f;
constexpr float kSlotSpacing = 1.2f;

SceneObject& addTile(Engine& engine, SceneObject& row, int look, std::vector<TextMesh*>& labels) {
  Scene& scene = engine.scene();
  SceneObject& tile = scene.createObject(Podesavanja::imena_efekata[static_cast<std::size_t>(look)], &row);
  // Placed where the order map puts it already, so the highlight finds it
  // on the first selection, before the map has run.
  int slot = kontrolerPoredjajEfekte::VratiIndeksEfekta(look);
  tile.setLocalPosition(kontrolerPoredjajEfekte::niz_pozicija_efekata[static_cast<std::size_t>(slot - 1)]);
  tile.addComponent<BoxCollider>(Vec3{kTileWidth, kTileHeight, 0.05f});
  SceneObject& face = scene.createObject("Lice", &tile);
  face.setLocalScale({kTileWidth, kTileHeight, 1});
  face.addComponent<QuadRenderer>(makeMaterial({}, kTileFace));
  SceneObject& picture = scene.createObject("Slika", &tile);
  picture.setLocalPosition({0, kPictureY, -0.01f});
  picture.setLocalScale({kPictureSide, kPictureSide, 1});
  picture.addComponent<QuadRenderer>(makeMaterial({}, kPictureStandIn)).sortingOrder = 1;
  TextMesh& label = scene_parts::addText(engine, tile, "Tekst", {}, {0, kLabelY, -0.02f}, kLabelHeight);
  label.color = kLabelColor;
  labels.push_back(&label);
  return tile;
}

// Four bars around the tile the highlight stands under.
SceneObject& addHighlight(Scene& scene, SceneObject& row) {
  SceneObject& highlight = scene.createObject("Selektovan_efekat", &row);
  highlight.setLocalPosition({0, -kHighlightDrop, -0.25f});
  auto material = makeMaterial({}, kFrameColor);
  struct Bar {
    const char* name;
    Vec2 centre, size;
  };
  const Bar bars[] = {{"Gore", {0, kOuterHalfHeight - kFrame / 2}, {2 * kOuterHalfWidth, kFrame}},
                      {"Dole", {0, -kOuterHalfHeight + kFrame / 2}, {2 * kOuterHalfWidth, kFrame}},
                      {"Levo", {-kOuterHalfWidth + kFrame / 2, 0}, {kFrame, 2 * kOuterHalfHeight}},
                      {"Desno", {kOuterHalfWidth - kFrame / 2, 0}, {kFrame, 2 * kOuterHalfHeight}}};
  for (const Bar& bar : bars) {
    SceneObject& o = scene.createObject(bar.name, &highlight);
    o.setLocalPosition({bar.centre.x, bar.centre.y + kHighlightDrop, 0});
    o.setLocalScale({bar.size.x, bar.size.y, 1});
    o.addComponent<QuadRenderer>(material).sortingOrder = 2;
  }
  return highlight;
}

void setLayerOfSubtree(SceneObject& object, int layer) {
  object.setLayer(layer);
  for (const auto& child : object.children()) setLayerOfSubtree(*child, layer);
}

// The row's x span, in the place node's units, from the left edge of slot 1
// scrolled to its end to the right edge of the last slot scrolled to its.
struct Span {
  float left, right;
};
Span rowSpan(const SceneObject& strip) {
  const auto& c = *strip.getComponent<SlajderZaEfekte>();
  int slots = static_cast<int>(c.Parent_za_dugmice->childCount()) - 1;  // less the highlight
  float scale = strip.localScale().x, x = strip.localPosition().x;
  return {x + scale * (c.parametar_1 - kOuterHalfWidth),
          x + scale * (c.parametar_2 + kSlotSpacing * float(slots - 1) + kOuterHalfWidth)};
}

float placeScale(const SceneObject& strip, float halfWidth) {
  Span span = rowSpan(strip);
  return 2 * std::max(halfWidth - kWindowMargin, 0.01f) / (span.right - span.left);
}

}  // namespace

SceneObject& buildEffectStrip(Engine& engine, SceneObject& parent, const EffectStripRefs& refs) {
  Scene& scene = engine.scene();
  Camera& camera = scene_parts::addCamera(engine, "KameraZaTraku", 1.5f);
  camera.object().setParent(&parent);
  camera.cullingMask = 1u << scene_parts::kStripLayer;
  camera.clearMode = ClearMode::Nothing;

  SceneObject& place = scene.createObject("Mesto_Trake", &parent);
  SceneObject& strip = scene.createObject("Slajder_i_kliker", &place);
  // Off while it is put together: its activation selects a look.
  strip.setActive(false);
  strip.setLocalPosition({0.22f, -2, -7.5f});
  strip.setLocalScale({1.08f, 1.08f, 1});

  SceneObject& row = scene.createObject("Parent_za_dugmice", &strip);
  std::vector<TextMesh*> labels;
  int count =
      std::min(appContext(engine).podesavanja.ukupan_broj_efekata, static_cast<int>(Podesavanja::imena_efekata.size()));
  for (int look = 0; look < count; ++look) addTile(engine, row, look, labels);
  SceneObject& highlight = addHighlight(scene, row);
  row.addComponent<kontrolerPoredjajEfekte>();
  setLayerOfSubtree(row, scene_parts::kStripLayer);

  SceneObject& sliderObject = scene.createObject("skripta_za_slajder", &strip);
  Slajder_I_Kliker& slider = sliderObject.addComponent<Slajder_I_Kliker>();
  slider.objekat_koji_se_pomera = &row;
  slider.parent_od_dugmica = &row;
  slider.pozadina_za_kliktanje =
      &scene_parts::addButton(engine, strip, "pozadina_za_kliktanje", {0, 0, 0.3f}, {1, 1}, kBackgroundColor);

  SlajderZaEfekte& controller = strip.addComponent<SlajderZaEfekte>();
  controller.kontrola_efekata = refs.kontrola_efekata;
  controller.Selektovan_efekat = &highlight;
  controller.Parent_za_dugmice = &row;
  controller.Fade_Ime_Efekta = refs.Fade_Ime_Efekta;
  controller.skripta_za_slajder = &sliderObject;
  controller.tekstovi_ispod_efekata = std::move(labels);

  if (refs.kontrola_efekata)
    if (auto* catalogue = refs.kontrola_efekata->getComponent<kontrolaEfekata>()) catalogue->Slajder_i_kliker = &strip;

  strip.setActive(true);
  return strip;
}

float effectStripHeight(const SceneObject& strip, float halfWidth) {
  return placeScale(strip, halfWidth) * strip.localScale().y * 2 * kOuterHalfHeight + 2 * kWindowMargin;
}

void placeEffectStrip(SceneObject& strip, const StripPlace& where) {
  SceneObject& place = *strip.parent();
  float p = placeScale(strip, where.halfWidth);
  Span span = rowSpan(strip);
  float height = effectStripHeight(strip, where.halfWidth);
  float rowY = strip.localPosition().y;
  place.setLocalScale({p, p, 1});
  Vec3 at = place.localPosition();
  place.setLocalPosition({where.centreX - p * (span.left + span.right) / 2,
                          where.top - kWindowMargin - p * (rowY + strip.localScale().y * kOuterHalfHeight), at.z});

  // The window in whole pixels, so that the strip's camera maps the world
  // exactly as the main camera does.
  Engine& engine = *strip.scene().engine();
  Vec2 screen = engine.screenSize();
  float pixelsPerUnit = screen.y / 10;
  auto toPixelX = [&](float x) { return std::round(screen.x / 2 + x * pixelsPerUnit); };
  auto toPixelY = [&](float y) { return std::round(screen.y / 2 + y * pixelsPerUnit); };
  float x0 = toPixelX(where.centreX - where.halfWidth), x1 = toPixelX(where.centreX + where.halfWidth);
  float y0 = toPixelY(where.top - height), y1 = toPixelY(where.top);
  SceneObject& cameraObject = *place.parent()->findChild("KameraZaTraku");
  Camera& camera = *cameraObject.getComponent<Camera>();
  camera.viewport = {x0 / screen.x, y0 / screen.y, (x1 - x0) / screen.x, (y1 - y0) / screen.y};
  camera.orthographicSize = (y1 - y0) / pixelsPerUnit / 2;
  Vec3 centre{((x0 + x1) / 2 - screen.x / 2) / pixelsPerUnit, ((y0 + y1) / 2 - screen.y / 2) / pixelsPerUnit, -10};
  cameraObject.setLocalPosition(place.parent()->worldToLocal().transformPoint(centre));

  // The background covers the band, in the strip's own units.
  SceneObject& background = *strip.findChild("pozadina_za_kliktanje");
  Mat4 toStrip = strip.worldToLocal();
  Vec3 low = toStrip.transformPoint({where.centreX - where.bandHalfWidth, (y0 - screen.y / 2) / pixelsPerUnit, 0});
  Vec3 high = toStrip.transformPoint({where.centreX + where.bandHalfWidth, (y1 - screen.y / 2) / pixelsPerUnit, 0});
  background.setLocalPosition({(low.x + high.x) / 2, (low.y + high.y) / 2, background.localPosition().z});
  background.setLocalScale({high.x - low.x, high.y - low.y, 1});
}
