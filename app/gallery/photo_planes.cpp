/*
 * A plane's photo passes through two strings: show() sets `wanted`, and apply() moves it to
 * `shown` once the cache has a texture, asked again from update() each frame until then. slide()
 * animates both groups and then hands the spare plane's texture, paths and size to the visible
 * plane, so the groups keep their roles. rest() ends a slide without that handover.
 */
#include "app/gallery/photo_planes.h"

#include <utility>

#include "app/gallery/photo_cache.h"
#include "engine/animation/animation.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {
Animation* animationOf(SceneObject* group) { return group ? group->getComponent<Animation>() : nullptr; }
}  // namespace

PhotoPlanes::PhotoPlanes(Engine& engine, std::size_t cachedPhotos)
    : engine_(engine), cache_(std::make_unique<PhotoCache>(engine, cachedPhotos)) {}

PhotoPlanes::~PhotoPlanes() = default;

void PhotoPlanes::setPlanes(SceneObject* visibleGroup, MaterialPtr visibleMaterial, SceneObject* spareGroup,
                            MaterialPtr spareMaterial, Fit fit) {
  visible_ = {};
  visible_.group = visibleGroup;
  visible_.material = std::move(visibleMaterial);
  spare_ = {};
  spare_.group = spareGroup;
  spare_.material = std::move(spareMaterial);
  fit_ = std::move(fit);
}

void PhotoPlanes::show(const std::string& path, Plane& plane) {
  plane.wanted = path;
  apply(plane);
}

const std::string& PhotoPlanes::visiblePath() const {
  return visible_.wanted.empty() ? visible_.shown : visible_.wanted;
}

void PhotoPlanes::apply(Plane& plane) {
  if (plane.wanted.empty()) return;
  PhotoCache::Photo photo = cache_->request(plane.wanted);
  // The header's size and the decoded size both arrive here; the fit runs only when the numbers
  // differ from the plane's.
  if (photo.width > 0 && photo.height > 0 && (photo.width != plane.width || photo.height != plane.height)) {
    plane.width = photo.width;
    plane.height = photo.height;
    if (fit_) fit_(plane);
  }
  // Until the texture lands the material keeps its previous picture and `wanted` stays set.
  if (!photo.texture) return;
  if (plane.material) plane.material->mainTexture = photo.texture;
  plane.shown = std::exchange(plane.wanted, {});
}

void PhotoPlanes::update(const std::vector<std::string>& list, int index) {
  cache_->collect();
  apply(visible_);
  apply(spare_);
  if (list.size() < 2 || !visible_.wanted.empty() || !spare_.wanted.empty()) return;
  int n = static_cast<int>(list.size());
  // Adding n before the second remainder wraps backwards: with 5 photos and index 0, step -1 gives
  // (-1 + 5) % 5 = 4.
  for (int step : {1, -1}) cache_->request(list[static_cast<std::size_t>(((index + step) % n + n) % n)]);
}

Routine PhotoPlanes::slide(int plus_minus) {
  SceneObject* shown = visible_.group;
  SceneObject* coming = spare_.group;
  if (shown && coming) coming->setLocalPosition({kSpareRest.x, coming->localPosition().y, shown->localPosition().z});
  bool forward = plus_minus == 1;
  if (Animation* a = animationOf(shown)) a->play(forward ? "slika_na_levo" : "slika_na_desno");
  if (Animation* a = animationOf(coming)) a->play(forward ? "slika_s_desna" : "slika_s_leva");
  co_await WaitSeconds{kSlideSeconds};
  // The spare plane's photo becomes the visible one, even if it still decodes.
  if (visible_.material && spare_.material)
    visible_.material->mainTexture = std::exchange(spare_.material->mainTexture, nullptr);
  // Exchanging empties the spare plane, so a photo still decoding is from now on applied to the
  // visible plane alone.
  visible_.shown = std::exchange(spare_.shown, {});
  visible_.wanted = std::exchange(spare_.wanted, {});
  visible_.width = std::exchange(spare_.width, 0);
  visible_.height = std::exchange(spare_.height, 0);
  if (Animation* a = animationOf(shown)) a->stop();
  if (Animation* a = animationOf(coming)) a->stop();
  if (shown && coming) {
    // The visible group, now holding the new photo, takes the place where the spare group ended
    // its slide, so the picture does not jump.
    shown->setLocalPosition(coming->localPosition());
    coming->setLocalPosition(kSpareRest);
  }
  // A width of 0 means the size is not known yet; apply() then fits the plane when it is.
  if (fit_ && visible_.width > 0) fit_(visible_);
}

void PhotoPlanes::rest() {
  for (SceneObject* group : {visible_.group, spare_.group})
    if (Animation* a = animationOf(group)) a->stop();
  // Only x returns to 0; y and z stay as they are.
  if (visible_.group)
    visible_.group->setLocalPosition({0, visible_.group->localPosition().y, visible_.group->localPosition().z});
  if (spare_.group) spare_.group->setLocalPosition(kSpareRest);
  if (spare_.material) spare_.material->mainTexture = nullptr;
  spare_.wanted.clear();
  spare_.shown.clear();
  spare_.width = spare_.height = 0;
}
