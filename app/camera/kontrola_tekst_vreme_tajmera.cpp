/*
 * Shows the self-timer's length on a label: each request restarts a short routine that waits 0.02
 * s and then writes the seconds as localised text.
 */
#include "app/camera/kontrola_tekst_vreme_tajmera.h"

#include "app/core/app_context.h"
#include "app/localisation/spisak_tekstova.h"
#include "app/localisation/unosi.h"
#include "engine/graphics/text_mesh.h"
#include "engine/scene/scene_object.h"

using namespace engine;

namespace {
constexpr double kCekanje = 0.02;

// The seconds shown for a timer length: 6 and 9 as they are, anything else 3.
int sekundeZa(int timer) { return timer == 6 || timer == 9 ? timer : 3; }
}  // namespace

void kontrolaTekstVremeTajmera::PodesiTekstZaVremeTajmera() {
  // The setting is read after the wait, so several quick requests end in one write, with the
  // latest length.
  stopRoutine("Cek");
  startRoutine(Cek(), "Cek");
}

Routine kontrolaTekstVremeTajmera::Cek() {
  co_await WaitSeconds{kCekanje};
  SceneObject* label = object().childCount() > 0 ? &object().child(0) : nullptr;
  if (TextMesh* text = label ? label->getComponent<TextMesh>() : nullptr)
    Spisak_Tekstova::postavi(*this, *text, unos::TrajanjeTajmera, sekundeZa(podesavanja(*this).timer));
}
