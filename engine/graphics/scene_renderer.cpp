/*
 * Turns a scene into a list of backend commands, compares that list with the one last drawn, and
 * sends on only the rows that may differ. render has record fill next_ camera by camera,
 * rowsToDraw choose the rows and handOver cut the commands to them; after finishFrame, next_ and
 * last_ swap, so the drawn frame becomes the one to compare with. Between cameras a callback may
 * already start the commands recorded so far, and from then until recording ends new glyphs are
 * held back.
 */
#include "engine/graphics/scene_renderer.h"

#include <algorithm>
#include <limits>

#include "engine/assets/texture.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/post_effect.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/scene.h"
#include "engine/text/text_system.h"

namespace engine {

namespace {

// One renderer's quads, a contiguous run in the context's list. Sorting moves these records and
// leaves the quads where they were collected.
struct SortedRange {
  int layer, order;
  float distance;
  std::size_t sequence, first, count;
};

// By sorting layer, order in layer, far before near, then creation. A
// distance that is not a number is neither before nor after another.
bool drawnBefore(const SortedRange& a, const SortedRange& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.distance != b.distance) return b.distance < a.distance;
  // std::sort does not keep the order of equal elements, so the sequence number has to settle
  // ties.
  return a.sequence < b.sequence;
}

std::vector<const Camera*> activeCameras(const Scene& scene) {
  std::vector<const Camera*> cameras;
  for (const Camera* cam : scene.enabledComponentsOf<Camera>()) cameras.push_back(cam);
  // Stable, so cameras of equal depth keep the order in which the scene lists them.
  std::stable_sort(cameras.begin(), cameras.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  return cameras;
}

// Compares the texture by address only; a change of its contents shows in the (serial, version)
// pairs of Frame::pixels.
bool sameQuad(const DrawQuad& a, const DrawQuad& b) {
  for (int i = 0; i < 4; ++i)
    if (a.corners[i] != b.corners[i] || a.invW[i] != b.invW[i] || a.uv[i] != b.uv[i]) return false;
  return a.texture == b.texture && a.tint == b.tint && a.blend == b.blend && a.filter == b.filter;
}

}  // namespace

void SceneRenderer::Frame::clear() {
  commands.clear();
  quads.clear();
  pixels.clear();
  keepable = true;
}

std::optional<raster::RowRange> SceneRenderer::Frame::rowsChangedSince(const Frame& last, bool complete) const {
  // Commands are compared index by index, so each one here needs a counterpart in `last`. A
  // partial frame may have fewer; a complete one must match in number of commands and quads.
  if (commands.size() > last.commands.size()) return std::nullopt;
  if (complete && (commands.size() != last.commands.size() || quads.size() != last.quads.size())) return std::nullopt;
  // Starts inside out, so the first rows added set both ends, and a range nobody added to is still
  // recognised as empty below.
  raster::RowRange changed{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  const auto add = [&](raster::RowRange rows) {
    // The result is one span: changes on rows 10 to 20 and 40 to 50 give 10 to 50, and the rows
    // between are drawn again too.
    if (rows.begin >= rows.end) return;
    changed.begin = std::min(changed.begin, rows.begin);
    changed.end = std::max(changed.end, rows.end);
  };
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const Command &now = commands[i], &before = last.commands[i];
    // Equal first and count also make the quad indices below valid in both frames.
    if (now.kind != before.kind || now.area != before.area || now.first != before.first || now.count != before.count ||
        now.effect != before.effect)
      return std::nullopt;
    if (now.color != before.color || now.stamp != before.stamp) add({now.area.y, now.area.top()});
    if (now.kind != Command::Kind::Draw) continue;
    for (std::size_t q = now.first; q < now.first + now.count; ++q) {
      if (pixels[q] == last.pixels[q] && sameQuad(quads[q], last.quads[q])) continue;
      // What the quad covered goes back to what lies under it, what it covers now is drawn.
      add(raster::rowsOfQuad(last.quads[q], before.area));
      add(raster::rowsOfQuad(quads[q], now.area));
    }
  }
  if (changed.begin >= changed.end) return raster::RowRange{};
  return changed;
}

void SceneRenderer::record(const Scene& scene, Vec2 size, Frame& frame, const std::function<void()>& betweenCameras) {
  frame.clear();
  const std::vector<const Camera*> cameras = activeCameras(scene);
  std::size_t slot = 0;
  for (const Camera* camera : cameras) {
    // Called on reaching the next camera, so a lone camera never triggers it and the last camera's
    // commands are never started early.
    if (camera != cameras.front()) betweenCameras();
    if (slot == projectors_.size()) projectors_.emplace_back();
    // The slot advances even when the viewport turns out empty, so later cameras keep their own
    // projector from frame to frame. The reference is taken after the vector may have grown, since
    // growth would invalidate it.
    QuadProjector& projector = projectors_[slot++];
    PixelRect rect = camera->pixelRect(size);
    IntRect clip{rect.x, rect.y, rect.width, rect.height};
    if (clip.empty()) continue;
    if (camera->clearMode == ClearMode::SolidColor)
      frame.commands.push_back({Command::Kind::Clear, clip, camera->background});

    RenderContext context(*camera, size, text_);
    context.quads().reserve(projector.places());
    Mat4 view = camera->worldToCamera();
    std::vector<SortedRange> ranges;
    std::size_t sequence = 0;
    for (const Renderer* r : scene.enabledComponentsOf<Renderer>()) {
      // Only the low five bits of the layer count, which keeps the shift within the mask: layer 33
      // tests bit 1.
      if (!(camera->cullingMask & (1u << (r->object().layer() & 31)))) continue;
      std::size_t first = context.quads().size();
      r->collect(context);
      std::size_t count = context.quads().size() - first;
      if (count == 0) continue;
      float distance = view.transformPoint(r->object().position()).z;
      ranges.push_back({r->sortingLayer, r->sortingOrder, distance, sequence++, first, count});
    }
    std::sort(ranges.begin(), ranges.end(), drawnBefore);

    const std::size_t first = frame.quads.size();
    projector.begin(*camera, view, rect);
    std::size_t place = 0;
    for (const SortedRange& range : ranges)
      for (std::size_t i = 0; i < range.count; ++i) {
        // Projected in place at the end of the list and taken off again when project refuses it.
        // `place` advances either way, so it numbers the quads in drawing order, dropped ones
        // included.
        DrawQuad& q = frame.quads.emplace_back();
        if (!projector.project(place++, context.quads()[range.first + i], q)) {
          frame.quads.pop_back();
          continue;
        }
        // Added for kept quads only, so pixels[i] belongs to quads[i].
        frame.pixels.emplace_back(q.texture ? q.texture->serial() : 0, q.texture ? q.texture->version() : 0);
      }
    if (frame.quads.size() > first)
      frame.commands.push_back({Command::Kind::Draw, clip, {}, first, frame.quads.size() - first});
    if (camera->postEffect && camera->postEffect->effectActive()) {
      std::optional<std::uint64_t> stamp = camera->postEffect->stateStamp();
      // An effect that cannot tell its state makes this frame draw in full, and the next one too,
      // because render then leaves lastTarget_ at nullptr.
      if (!stamp) frame.keepable = false;
      frame.commands.push_back({Command::Kind::Effect, clip, {}, 0, 0, camera->postEffect, stamp.value_or(0)});
    }
  }
}

IntRect SceneRenderer::rowsToDraw(bool complete, bool mayKeep, int width, int height) const {
  const IntRect all{0, 0, width, height};
  if (!mayKeep || !next_.keepable) return all;
  const std::optional<raster::RowRange> rows = next_.rowsChangedSince(last_, complete);
  if (!rows) return all;
  // Whole rows: a quad's pixels do not depend on where its rows are cut.
  return rows->begin < rows->end ? IntRect{0, rows->begin, width, rows->end - rows->begin} : IntRect{};
}

void SceneRenderer::handOver(std::size_t first, std::size_t end, IntRect rows) {
  for (std::size_t i = first; i < end; ++i) {
    const Command& c = next_.commands[i];
    // Only the clip is cut: a Draw command still passes all its quads, and commands that miss the
    // rows are skipped.
    const IntRect area = c.area.intersected(rows);
    if (area.empty()) continue;
    switch (c.kind) {
      case Command::Kind::Clear: backend_->clear(area, c.color); break;
      case Command::Kind::Draw:
        backend_->drawQuads(area, std::span<const DrawQuad>(next_.quads).subspan(c.first, c.count));
        break;
      case Command::Kind::Effect: backend_->applyPostEffect(area, *c.effect); break;
    }
  }
}

IntRect SceneRenderer::render(const Scene& scene, Image& target, int superSize) {
  Vec2 screen = scene.screenSize();
  int width = static_cast<int>(screen.x) * superSize, height = static_cast<int>(screen.y) * superSize;
  // Worked out before startEarly sets lastTarget_ to nullptr, so the final rowsToDraw can still
  // compare with last_. The sizes are checked too, since the same Image may have been resized.
  const bool mayKeep = lastTarget_ == &target && lastWidth_ == width && lastHeight_ == height &&
                       target.width == width && target.height == height;
  // The commands handed and started while the later cameras were recorded, and their rows.
  std::size_t started = 0;
  // Not empty also means that a backend frame is open and glyphs are held.
  IntRect startedRows;
  const auto startEarly = [&] {
    if (!startedRows.empty()) return;
    const IntRect rows = rowsToDraw(false, mayKeep, width, height);
    if (rows.empty()) return;
    backend_->beginFrame(target, width, height);
    // Should recording throw after this, it stays nullptr and the next render draws every row.
    lastTarget_ = nullptr;  // the picture is being drawn into
    started = next_.commands.size();
    startedRows = rows;
    handOver(0, started, rows);
    backend_->flush();
    // New glyphs would change atlas textures the started commands may read.
    text_.holdGlyphs(true);
  };
  try {
    record(scene, {float(width), float(height)}, next_, startEarly);
  } catch (...) {
    // The open backend frame must end before the exception leaves, as its commands may still be
    // using the picture, textures and effects.
    if (!startedRows.empty()) {
      backend_->finishFrame();
      text_.holdGlyphs(false);
    }
    throw;
  }

  const IntRect rows = rowsToDraw(true, mayKeep, width, height);
  if (startedRows.empty()) {
    // The picture still shows last_, so last_ and lastTarget_ stay as they are, without a swap.
    if (rows.empty()) return {};
    backend_->beginFrame(target, width, height);
    handOver(0, next_.commands.size(), rows);
  } else {
    if (text_.glyphsWaiting()) {
      // The started commands end before the glyphs reach their textures; the frame goes on over them.
      backend_->finishFrame();
      // The picture already has this size, so beginFrame keeps the rows drawn so far.
      backend_->beginFrame(target, width, height);
    }
    text_.holdGlyphs(false);
    // The whole frame's rows hold the started ones; the started commands also go to the rest.
    handOver(0, started, {0, rows.y, width, startedRows.y - rows.y});
    // With rows 100 to 700 and started rows 200 to 400, these two calls cover 100 to 200 and 400
    // to 700. No started command runs twice on a row, which matters for effects, as they work on
    // the pixels already there.
    handOver(0, started, {0, startedRows.top(), width, rows.top() - startedRows.top()});
    handOver(started, next_.commands.size(), rows);
  }
  backend_->finishFrame();
  std::swap(next_, last_);
  // After the swap, last_ is the frame just drawn.
  lastTarget_ = last_.keepable ? &target : nullptr;
  lastWidth_ = width;
  lastHeight_ = height;
  return rows;
}

}  // namespace engine
