// A projector keeps last frame's screen corners; whatever changed since, it
// must give the quads of a projector that never saw the earlier frames.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/graphics/quad_projector.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

struct Projected {
  bool inRange;
  DrawQuad quad;
};

// Plays one frame: begin comes first with the camera and rectangle, then each quad is projected
// under its index. The index names the quad to the projector from one frame to the next, so it has
// to be the position in the list.
std::vector<Projected> projectAll(QuadProjector& projector, const Camera& camera, PixelRect rect,
                                  const std::vector<WorldQuad>& quads) {
  projector.begin(camera, camera.worldToCamera(), rect);
  std::vector<Projected> out;
  for (std::size_t i = 0; i < quads.size(); ++i) {
    Projected p{};
    p.inRange = projector.project(i, quads[i], p.quad);
    out.push_back(p);
  }
  return out;
}

// Compares bits, so even 0 and -0 count as different. The arrays are compared one by one and not
// as a whole struct, which would take in any padding.
bool sameBits(const std::vector<Projected>& a, const std::vector<Projected>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].inRange != b[i].inRange) return false;
    // When both are out of range the quad has no meaning, so its contents are ignored.
    if (!a[i].inRange) continue;
    const DrawQuad &p = a[i].quad, &q = b[i].quad;
    if (std::memcmp(p.corners, q.corners, sizeof p.corners) != 0 || std::memcmp(p.invW, q.invW, sizeof p.invW) != 0 ||
        std::memcmp(p.uv, q.uv, sizeof p.uv) != 0 || p.texture != q.texture || !(p.tint == q.tint))
      return false;
  }
  return true;
}

// Corners go round from (x, y) in the order of the texture coordinates, which equal the offsets.
WorldQuad square(float x, float y, float z) {
  WorldQuad q;
  const Vec2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    q.corners[i] = {x + unit[i].x, y + unit[i].y, z};
    q.uv[i] = unit[i];
  }
  return q;
}

TEST(QuadProjectorKept, EachChangeSinceTheLastFrameProjectsLikeAFirstFrame) {
  Log log(16, false);
  Scene scene(log);
  SceneObject& eye = scene.createObject("Eye");
  eye.setLocalPosition({0, 0, -10});
  Camera& camera = eye.addComponent<Camera>();
  PixelRect rect{0, 0, 200, 100};
  // The last quad is 2010 units from the camera, out of range until the far clip becomes 3000.
  std::vector<WorldQuad> quads{square(0, 0, 0), square(-2, 1, 3), square(1, -3, 0), square(0, 0, 2000)};

  struct Change {
    std::string what;
    std::function<void()> apply;
  };
  // The changes add up, each applied on top of those before it, so their order matters. The first
  // changes nothing and gives the kept projector its first frame. A near clip of 11 drops the
  // quads at z = 0, which are 10 away, but not the one at z = 3, which is 13 away.
  const std::vector<Change> changes{
      {"nothing", [] {}},
      {"a quad's corner moved", [&] { quads[1].corners[2].x += 0.5f; }},
      {"a quad's tint and picture",
       [&] {
         quads[0].tint = {1, 0, 0, 0.5f};
         quads[0].uv[1] = {0.5f, 0};
       }},
      {"the camera moved",
       [&] {
         eye.setLocalPosition({0.25f, 0, -10});
       }},
      {"the camera turned",
       [&] {
         eye.setLocalEulerAngles({0, 0, 10});
       }},
      {"another size", [&] { camera.orthographicSize = 3; }},
      {"another viewport",
       [&] {
         rect = {10, 20, 100, 100};
       }},
      {"perspective", [&] { camera.orthographic = false; }},
      {"another field of view", [&] { camera.fieldOfView = 40; }},
      {"a far quad brought into range", [&] { camera.farClip = 3000; }},
      {"a near quad put out of range", [&] { camera.nearClip = 11; }},
      {"more quads", [&] { quads.push_back(square(2, 2, 1)); }},
      {"fewer quads", [&] { quads.resize(2); }},
  };
  // This projector must outlive the loop so that it carries corners from frame to frame; the fresh
  // one is made anew for each change.
  QuadProjector kept;
  for (const Change& change : changes) {
    change.apply();
    const std::vector<Projected> fromKept = projectAll(kept, camera, rect, quads);
    QuadProjector fresh;
    EXPECT_TRUE(sameBits(fromKept, projectAll(fresh, camera, rect, quads))) << change.what;
  }
}

}  // namespace
