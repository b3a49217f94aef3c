#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class kontrolaEfekata;

// The look-name caption on `caption` (FadeImeEfekta): child 0 its shadow,
// child 1 the name with the "textEffect" animator; the look controller
// writes the name into child 1.
void buildLookCaption(engine::Engine& engine, engine::SceneObject& caption, kontrolaEfekata& efekti);
