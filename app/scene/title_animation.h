#pragma once

namespace engine {
class Engine;
}
class AnimacijeNaslova;

// The title animator "AnimacijeNaslova" over the screens' title row, with
// its four animated titles (children 0 to 3: crop, camera, photo, gallery),
// each holding the four movement clips from assets/Animations; all off.
AnimacijeNaslova& buildTitleAnimation(engine::Engine& engine);
