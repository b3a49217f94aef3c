#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine
class kontrolaShareMenija;

// The share menu under the gallery screen: one menu per aspect class, each
// with the first rows for 1 to 4 buttons, the second rows for 1 to 5 and the
// "more apps" row. Clicks share through `gallery` (Shareuj_Sliku).
kontrolaShareMenija& buildShareMenu(engine::Engine& engine, engine::SceneObject& screen, engine::SceneObject& gallery);
