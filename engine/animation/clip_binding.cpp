/*
 * Resolves a clip's curves to scene objects once, then writes poses from that result. The
 * constructor finds each curve's object and, for colours, its renderer, and gathers curves of one
 * object and group into a shared target. Applying a time then reads the present value, replaces
 * the channels that have a curve and writes the whole value back. The targets hold plain pointers
 * to objects, renderers and curves, so the clip and the scene objects must outlive the binding.
 */
#include "engine/animation/clip_binding.h"

#include <string>

#include "engine/core/log.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// The renderer whose colour a colour curve drives: a sprite, a text mesh, or
// a quad with a material (shared materials change for every quad using them).
Component* colouredRenderer(SceneObject& object) {
  // With several renderers on one object the first in this order wins; a quad without a material
  // counts as none.
  if (auto* sprite = object.getComponent<SpriteRenderer>()) return sprite;
  if (auto* text = object.getComponent<TextMesh>()) return text;
  if (auto* quad = object.getComponent<QuadRenderer>(); quad && quad->material) return quad;
  return nullptr;
}

// Accepts the same kinds as colouredRenderer(), since what is neither sprite nor text is cast to a
// quad unchecked. The material is looked up on every call, so one swapped after binding is
// followed and one removed is skipped.
Color* colourOf(Component& renderer) {
  if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer)) return &sprite->color;
  if (auto* text = dynamic_cast<TextMesh*>(&renderer)) return &text->color;
  auto* quad = static_cast<QuadRenderer*>(&renderer);
  return quad->material ? &quad->material->color : nullptr;
}

float& channel(Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
float& channel(Color& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a; }

template <class T>
void overwrite(T& value, const std::array<const AnimationCurve*, 4>& channels, float time, int count) {
  for (int i = 0; i < count; ++i)
    if (channels[i]) channel(value, i) = channels[i]->sample(time);
}

}  // namespace

ClipBinding::ClipBinding(const AnimationClip& clip, SceneObject& root, bool reportMissing) {
  auto missing = [&](const ClipCurve& c, std::string_view what) {
    if (reportMissing)
      root.scene().log().warning("clip " + clip.name + " on " + root.path() + ": " + std::string(what) + " for " +
                                 std::string(propertyName(c.property)) + "; that curve is left out");
  };
  for (const ClipCurve& c : clip.curves) {
    SceneObject* object = c.path.empty() ? &root : root.findChild(c.path);
    if (!object) {
      missing(c, "no object " + c.path);
      continue;
    }
    PropertyGroup group = groupOf(c.property);
    Component* renderer = nullptr;
    if (group == PropertyGroup::Color && !(renderer = colouredRenderer(*object))) {
      missing(c, object->path() + " has no sprite, text or material");
      continue;
    }
    Target* target = nullptr;
    for (Target& t : targets_)
      if (t.object == object && t.group == group) target = &t;
    // Curves for position.x and position.y of one object share one target, filling channels 0 and
    // 1. The pointer is used at once, because the next emplace_back may move the targets.
    if (!target) target = &targets_.emplace_back(Target{object, renderer, group, {}});
    target->channels[channelOf(c.property)] = &c.curve;
  }
}

void ClipBinding::apply(float time) const {
  for (const Target& t : targets_) {
    SceneObject& o = *t.object;
    switch (t.group) {
      case PropertyGroup::Position: {
        Vec3 p = o.localPosition();
        overwrite(p, t.channels, time, 3);
        o.setLocalPosition(p);
        break;
      }
      case PropertyGroup::Rotation: {
        Vec3 r = o.localEulerAngles();
        overwrite(r, t.channels, time, 3);
        o.setLocalEulerAngles(r);
        break;
      }
      case PropertyGroup::Scale: {
        Vec3 s = o.localScale();
        overwrite(s, t.channels, time, 3);
        o.setLocalScale(s);
        break;
      }
      case PropertyGroup::Color:
        if (Color* c = colourOf(*t.renderer)) overwrite(*c, t.channels, time, 4);
        break;
      // An active target is created together with its curve in channel 0, so the pointer needs no
      // null test here.
      case PropertyGroup::Active: o.setActive(t.channels[0]->sample(time) >= 0.5f); break;
    }
  }
}

}  // namespace engine
