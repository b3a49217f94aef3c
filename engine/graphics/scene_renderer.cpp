#include "engine/graphics/scene_renderer.h"

#include <algorithm>
#include <tuple>

#include "engine/graphics/camera.h"
#include "engine/graphics/post_effect.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {

struct SortedRange {
  int layer, order;
  float distance;
  std::size_t sequence, first, count;
};

std::vector<const Camera*> activeCameras(const Scene& scene) {
  std::vector<const Camera*> cameras;
  for (Component* c : scene.components())
    if (auto* cam = dynamic_cast<const Camera*>(c); cam && cam->isActiveAndEnabled()) cameras.push_back(cam);
  std::stable_sort(cameras.begin(), cameras.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  return cameras;
}

// Projects a world quad through the camera onto the target; false when a
// corner lies outside the depth range.
bool project(const Camera& camera, const Mat4& view, PixelRect rect, const WorldQuad& in, DrawQuad& out) {
  float aspect = rect.height > 0 ? float(rect.width) / float(rect.height) : 1;
  for (int i = 0; i < 4; ++i) {
    Vec3 c = view.transformPoint(in.corners[i]);
    if (c.z < camera.nearClip || c.z > camera.farClip) return false;
    Vec4 clip = camera.cameraToClip(c, aspect);
    out.corners[i] = {rect.x + (clip.x + 1) * 0.5f * rect.width, rect.y + (clip.y + 1) * 0.5f * rect.height};
    out.invW[i] = camera.orthographic ? 1.0f : 1.0f / clip.w;
    out.uv[i] = in.uv[i];
  }
  out.texture = in.texture;
  out.tint = in.tint;
  out.blend = in.blend;
  out.filter = in.filter;
  return true;
}

}  // namespace

float RenderContext::pixelsPerUnit(Vec3 world) const {
  PixelRect rect = camera_.pixelRect(target_);
  if (camera_.orthographic) return camera_.orthographicSize > 0 ? rect.height / (2 * camera_.orthographicSize) : 0;
  float z = camera_.worldToCamera().transformPoint(world).z;
  float t = std::tan(camera_.fieldOfView * kDegToRad * 0.5f);
  return z > 0 ? rect.height / (2 * z * t) : 0;
}

void SceneRenderer::render(const Scene& scene, Image& target, int superSize) {
  Vec2 screen = scene.screenSize();
  int width = static_cast<int>(screen.x) * superSize, height = static_cast<int>(screen.y) * superSize;
  backend_->beginFrame(target, width, height);
  Vec2 size{float(width), float(height)};

  for (const Camera* camera : activeCameras(scene)) {
    PixelRect rect = camera->pixelRect(size);
    IntRect clip{rect.x, rect.y, rect.width, rect.height};
    if (clip.empty()) continue;
    if (camera->clearMode == ClearMode::SolidColor) backend_->clear(clip, camera->background);

    RenderContext context(*camera, size, text_);
    Mat4 view = camera->worldToCamera();
    std::vector<SortedRange> ranges;
    std::size_t sequence = 0;
    for (Component* c : scene.components()) {
      auto* r = dynamic_cast<const Renderer*>(c);
      if (!r || !r->isActiveAndEnabled()) continue;
      if (!(camera->cullingMask & (1u << (r->object().layer() & 31)))) continue;
      std::size_t first = context.quads().size();
      r->collect(context);
      std::size_t count = context.quads().size() - first;
      if (count == 0) continue;
      float distance = view.transformPoint(r->object().position()).z;
      ranges.push_back({r->sortingLayer, r->sortingOrder, distance, sequence++, first, count});
    }
    std::sort(ranges.begin(), ranges.end(), [](const SortedRange& a, const SortedRange& b) {
      return std::tie(a.layer, a.order, b.distance, a.sequence) < std::tie(b.layer, b.order, a.distance, b.sequence);
    });

    quads_.clear();
    for (const SortedRange& range : ranges)
      for (std::size_t i = 0; i < range.count; ++i) {
        DrawQuad q;
        if (project(*camera, view, rect, context.quads()[range.first + i], q)) quads_.push_back(q);
      }
    if (!quads_.empty()) backend_->drawQuads(clip, quads_);
    if (camera->postEffect && camera->postEffect->effectActive()) backend_->applyPostEffect(clip, *camera->postEffect);
  }
  backend_->finishFrame();
}

}  // namespace engine
