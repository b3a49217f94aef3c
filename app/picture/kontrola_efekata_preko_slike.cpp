/*
 * Copies x and y from the settings at each enabling; z stays 1.
 */
#include "app/picture/kontrola_efekata_preko_slike.h"

#include "app/core/app_context.h"
#include "engine/scene/scene_object.h"

void kontrolaEfekataPrekoSlike::onEnable() {
  const engine::Vec3 k = podesavanja(*this).skala_slike_koef;
  object().setLocalScale({k.x, k.y, 1});
}
