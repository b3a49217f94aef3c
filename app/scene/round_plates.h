#pragma once
#include "engine/assets/texture.h"

namespace engine {
class Engine;
}

// Round artwork drawn once at start, white so that a material tints it.
namespace round_plates {

// A filled disc: the face of a round button.
engine::TexturePtr disc(engine::Engine& engine);
// The shutter: a ring with a disc inside, `inner` of the diameter.
engine::TexturePtr shutter(engine::Engine& engine, float inner);

}  // namespace round_plates
