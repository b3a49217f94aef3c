#pragma once
#include "engine/scene/scene.h"

// Height / width of the screen, in single precision as the layouts' limits
// (1.8, 2.0) are: 1944 / 1080 is exactly 1.8 there, not above it.
inline float screenRatio(const engine::Scene& scene) { return scene.screenSize().y / scene.screenSize().x; }
