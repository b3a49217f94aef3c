/*
 * Switches between two backgrounds by screen ratio, and either may be unset. A 1080 x 2220 screen
 * (about 2.06) gets `bckS8`.
 */
#include "app/core/main_screen_buttons_patch_s8.h"

#include "app/core/screen_ratio.h"
#include "engine/scene/scene.h"

using namespace engine;

void MainScreenButtonsPatchS8::start() {
  bool tall = screenRatio(scene()) > 1.8f;
  if (bckS8) bckS8->setActive(tall);
  if (bckStandard) bckStandard->setActive(!tall);
}

void MainScreenButtonsPatchS8::describe(FieldVisitor& v) const {
  v.field("bckS8", bckS8);
  v.field("bckStandard", bckStandard);
}
