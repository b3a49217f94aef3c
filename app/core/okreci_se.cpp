/*
 * Multiplies a small turn onto the local rotation at each update; at 0.1 degrees a full circle
 * takes 3600 frames.
 */
#include "app/core/okreci_se.h"

#include "engine/scene/scene_object.h"

using namespace engine;

void OkreciSe::update() {
  SceneObject& o = object();
  o.setLocalRotation(o.localRotation() * Quat::axisAngle({0, 0, 1}, brzina_rotacije));
}

void OkreciSe::describe(FieldVisitor& v) const { v.field("brzina_rotacije", brzina_rotacije); }
