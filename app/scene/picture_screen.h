#pragma once
#include <vector>

#include "app/scene/look_controls.h"

#include "app/scene/look_controls.h"

namespace engine {
class Camera;
class Engine;
class SceneObject;
}  // namespace engine
class kontrolaKamereZaSlikuIzGalerijeUredjaja;

// What the picture-effects screen shares with the camera screen.
struct PictureScreenRefs {
  GradedPicture picture;  // "KameraSaEfektima" with the grade, its quad "SlikaPrava"
  std::vector<engine::SceneObject*> vinjete;
};

// The picture-effects screen's root "HolderKameraZaSliku" (off) with its
// controller: the title, back and settings, the capture controls (capture,
// the switch to the live camera, shuffle, more apps), the swipe area
// "SlajderZaSliku" over the picture, its own look catalogue, caption and
// strip, and the tap shield "Kolajder". The caller sets the references to
// the home screen, the gallery and the settings.
kontrolaKamereZaSlikuIzGalerijeUredjaja& buildPictureScreen(engine::Engine& engine, const PictureScreenRefs& refs);
