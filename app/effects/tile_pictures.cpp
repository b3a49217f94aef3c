/*
 * Keeps the strip's tiles showing the live picture graded by their looks. Each frame update first
 * moves a finished batch into the tile textures, then, if none is in flight and the interval has
 * passed, samples the preview window and posts a new batch for the tiles in sight. One batch at a
 * time passes between the threads: the worker fills it and sets its flag, and the main thread
 * reads the results after seeing that flag.
 */
#include "app/effects/tile_pictures.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "app/effects/kontrola_efekata.h"
#include "engine/assets/asset_cache.h"
#include "engine/core/background_worker.h"
#include "engine/grading/grade_kernel.h"
#include "engine/grading/lut_texture_cache.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

using namespace engine;

// Pictures graded off the main thread, handed back when all are done.
struct TilePictures::Batch {
  Image source;
  std::vector<std::pair<int, TexturePtr>> looks;  // tile, its LUT
  // Filled in the order of looks, so graded[i] is the picture for looks[i].
  std::vector<Image> graded;
  std::atomic<bool> done{false};
};

// Only the worker thread touches the tables.
struct TilePictures::Grader {
  LutTextureCache tables{64};
};

const TexturePtr& TilePictures::pictureOf(int look) {
  if (pictures_.size() <= std::size_t(look)) pictures_.resize(std::size_t(look) + 1);
  TexturePtr& picture = pictures_[std::size_t(look)];
  if (!picture) {
    // A plain grey picture stands in until the first batch replaces it.
    Image blank(kSide, kSide);
    for (std::size_t i = 0; i < blank.rgba.size(); i += 4) {
      blank.rgba[i] = 70, blank.rgba[i + 1] = 72, blank.rgba[i + 2] = 80, blank.rgba[i + 3] = 255;
    }
    picture = engine().assets().createTexture(std::move(blank), "tile picture " + std::to_string(look));
  }
  // The reference points into pictures_, so a later call for a higher look may move it; use it
  // before calling again.
  return picture;
}

void TilePictures::start() {
  if (!row) return;
  for (std::size_t look = 0; look < row->childCount(); ++look)
    if (SceneObject* slika = row->child(look).findChild("Slika"))
      if (auto* plate = slika->getComponent<QuadRenderer>()) {
        plate->material->mainTexture = pictureOf(int(look));
        plate->material->color = Color::white();
      }
}

bool TilePictures::inSight(const SceneObject& tile) const {
  // A tile's width either side, so one scrolled in is ready before it shows.
  float x = stripCamera->worldToViewportPoint(tile.position()).x;
  return x > -0.4f && x < 1.4f;
}

bool TilePictures::copyWindow(Image& out) const {
  const TexturePtr& texture = material ? material->mainTexture : nullptr;
  if (!texture || !quad) return false;
  const Image& feed = texture->image();
  if (feed.empty()) return false;
  // The window's corners on the feed's texels; in between the map is affine.
  Mat4 toQuad = quad->worldToLocal();
  // Maps a viewport point to feed texels: quad space runs from -0.5 to 0.5 with y up, while rows
  // count downwards, so on a feed 640 wide and 480 high local (0, 0.5) gives texel (320, 0).
  auto texel = [&](float fx, float fy) {
    Vec3 local = toQuad.transformPoint(effects->viewportToWorldPoint({fx, fy, 1}));
    return Vec2{(local.x + 0.5f) * float(feed.width), (0.5f - local.y) * float(feed.height)};
  };
  Vec2 origin = texel(0, 1), across = texel(1, 1), down = texel(0, 0);
  Vec2 dx{(across.x - origin.x) / kSide, (across.y - origin.y) / kSide};
  Vec2 dy{(down.x - origin.x) / kSide, (down.y - origin.y) / kSide};
  out = Image(kSide, kSide);
  for (int j = 0; j < kSide; ++j) {
    std::uint8_t* to = out.row(j);
    for (int i = 0; i < kSide; ++i, to += 4) {
      float u = origin.x + (float(i) + 0.5f) * dx.x + (float(j) + 0.5f) * dy.x;
      float v = origin.y + (float(i) + 0.5f) * dx.y + (float(j) + 0.5f) * dy.y;
      // Where the window reaches past the feed, the edge texels are repeated.
      int x = std::clamp(int(u), 0, feed.width - 1), y = std::clamp(int(v), 0, feed.height - 1);
      std::copy_n(feed.pixel(x, y), 4, to);
      to[3] = 255;
    }
  }
  return true;
}

void TilePictures::update() {
  if (batch_ && batch_->done.load(std::memory_order_acquire)) {
    for (std::size_t i = 0; i < batch_->looks.size(); ++i)
      pictureOf(batch_->looks[i].first)->replace(std::move(batch_->graded[i]));
    batch_.reset();
  }
  if (batch_ || !row || !stripCamera || !effects || !catalogue) return;
  double now = engine().time();
  if (now - lastCopy_ < kInterval) return;
  auto batch = std::make_shared<Batch>();
  // A failed copy returns before lastCopy_ is set, so it is tried again next frame, not after
  // another interval.
  if (!copyWindow(batch->source)) return;
  lastCopy_ = now;
  int tiles = int(std::min(row->childCount(), catalogue->filteri.size()));
  for (int look = 0; look < tiles; ++look) {
    int slot = kontrolaEfekata::lutSlotOf(look);
    if (!inSight(row->child(std::size_t(look))) || slot >= int(catalogue->filteri.size())) continue;
    batch->looks.emplace_back(look, catalogue->filteri[std::size_t(slot)]);
  }
  if (!grader_) grader_ = std::make_shared<Grader>();
  batch_ = batch;
  Log& log = engine().log();
  // The job holds its own shares of the batch and the tables and does not capture this, so both
  // outlive the component if it goes away first.
  engine().background().post([batch, grader = grader_, &log] {
    for (const auto& [look, lut] : batch->looks) {
      Image out = batch->source;
      // Without a table the tile gets the ungraded copy, and graded keeps its pairing with looks.
      if (auto table = grader->tables.tableFor(lut, log))
        for (int y = 0; y < out.height; ++y) gradeRow(*table, batch->source.row(y), out.row(y), out.width);
      batch->graded.push_back(std::move(out));
    }
    batch->done.store(true, std::memory_order_release);
  });
}

void TilePictures::describe(FieldVisitor& v) const {
  v.field("row", row);
  v.field("quad", quad);
  v.field("inFlight", batch_ != nullptr);
}
