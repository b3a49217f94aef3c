#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/image.h"
#include "engine/graphics/quad_projector.h"
#include "engine/graphics/render_backend.h"
#include "engine/render/draw_quad.h"
#include "engine/render/quad_setup.h"

namespace engine {

class Scene;
class TextSystem;

// Draws a scene into a picture through a render backend: every active camera
// in increasing depth clears its viewport, draws the renderers of the layers
// it sees in sorting order, then runs its post effect over the viewport.
//
// A frame that would ask the backend for exactly what the last one drawn into
// the same picture asked (the same clears, quads, texture pixels and post
// effect states) is not drawn again: the picture already holds it. A still
// screen then costs the collection of its quads, not their pixels. A frame
// that differs from the last only in some quads' places, pixels or tints, a
// clear's colour or an effect's state is drawn on the rows those touch, now
// or before, alone: the camera picture changing leaves the bars and buttons
// above and below it as they are.
//
// Once the cameras recorded so far show that the frame will be drawn, their
// commands go to the backend and start (a flush) while the next cameras are
// recorded: the camera picture's pixels overlap the recording of the
// interface over it.
class SceneRenderer {
 public:
  SceneRenderer(TextSystem& text, std::unique_ptr<RenderBackend> backend) : text_(text), backend_(std::move(backend)) {}

  // The picture is (re)sized to the scene's screen size times superSize;
  // viewports, and text sizes with them, scale along. Answers the area drawn
  // (whole rows, screen pixels); empty when the picture already held the frame.
  IntRect render(const Scene& scene, Image& target, int superSize);

 private:
  // One backend command of a frame; the quads of Draw commands lie in the
  // frame's quad list.
  struct Command {
    enum class Kind { Clear, Draw, Effect } kind;
    IntRect area;
    Color color;
    std::size_t first = 0, count = 0;
    PostEffect* effect = nullptr;
    std::uint64_t stamp = 0;
    bool operator==(const Command&) const = default;
  };
  struct Frame {
    std::vector<Command> commands;
    std::vector<DrawQuad> quads;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pixels;  // each quad's texture (serial, version)
    bool keepable = true;                                         // every post effect could tell its state
    void clear();
    // The rows, across the whole width, whose pixels may differ from those
    // `last` left: empty when none do, nothing when the two frames differ in
    // their commands' kinds, areas, effects or numbers of quads. A frame not
    // `complete` yet is held to as many of the last one's commands as it has.
    std::optional<raster::RowRange> rowsChangedSince(const Frame& last, bool complete) const;
  };
  // `betweenCameras` runs after each camera that another one follows.
  void record(const Scene& scene, Vec2 size, Frame& frame, const std::function<void()>& betweenCameras);
  // The rows the frame recorded so far draws: none while it may still equal
  // the last one, all when it cannot be held to it.
  IntRect rowsToDraw(bool complete, bool mayKeep, int width, int height) const;
  // Hands commands [first, end) to the backend cut to `rows`.
  void handOver(std::size_t first, std::size_t end, IntRect rows);

  TextSystem& text_;
  std::unique_ptr<RenderBackend> backend_;
  Frame next_, last_;
  const Image* lastTarget_ = nullptr;  // what `last_` was drawn into; nullptr when nothing may be kept
  int lastWidth_ = 0, lastHeight_ = 0;

  std::vector<QuadProjector> projectors_;  // by camera in drawing order
};

}  // namespace engine
