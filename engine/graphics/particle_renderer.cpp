/*
 * Advances an emitter by the frame's delta time and turns each of its particles into one textured
 * quad. Positions go through the object's matrix, while the quad's plane comes from the camera
 * being drawn, so the corners are worked out anew for each collect.
 */
#include "engine/graphics/particle_renderer.h"

#include <cmath>

#include "engine/graphics/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

void ParticleRenderer::onEnable() {
  if (playOnEnable) emitter.restart();
}

void ParticleRenderer::update() { emitter.update(static_cast<float>(scene().clock().deltaTime)); }

void ParticleRenderer::collect(RenderContext& context) const {
  Mat4 m = object().localToWorld();
  // Billboards: the camera's own right and up axes.
  Quat camRotation = context.camera().object().rotation();
  Vec3 right = camRotation.rotate({1, 0, 0}), up = camRotation.rotate({0, 1, 0});
  for (const Particle& p : emitter.particles()) {
    Vec3 centre = m.transformPoint(p.position);
    // Corners lie half a size from the centre along each axis. The object's scale moves the
    // centres apart but does not enlarge the squares.
    float half = p.size * 0.5f;
    float c = std::cos(p.rotation * kDegToRad), s = std::sin(p.rotation * kDegToRad);
    // Turns the two axes within the camera's plane: at 90 degrees r points along up and u along
    // minus right, a quarter turn anticlockwise.
    Vec3 r = (right * c + up * s) * half, u = (up * c - right * s) * half;
    WorldQuad q;
    q.corners[0] = centre - r - u;
    q.corners[1] = centre + r - u;
    q.corners[2] = centre + r + u;
    q.corners[3] = centre - r + u;
    q.uv[0] = {0, 0};
    q.uv[1] = {1, 0};
    q.uv[2] = {1, 1};
    q.uv[3] = {0, 1};
    q.texture = texture.get();
    q.tint = p.color;
    q.blend = blend;
    context.add(q);
  }
}

void ParticleRenderer::describe(FieldVisitor& v) const {
  Renderer::describe(v);
  v.field("particles", static_cast<int>(emitter.particles().size()));
  v.field("emitting", emitter.emitting());
}

}  // namespace engine
