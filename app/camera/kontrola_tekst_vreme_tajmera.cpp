#include "app/camera/kontrola_tekst_vreme_tajmera.h"

#include "app/core/app_context.h"
#include "engine/graphics/text_mesh.h"
#include "engine/scene/scene_object.h"

using namespace engine;

namespace {
constexpr double kCekanje = 0.02;
}

const char* kontrolaTekstVremeTajmera::tekstZa(int timer) {
  switch (timer) {
    case 6: return "6s";
    case 9: return "9s";
    default: return "3s";
  }
}

void kontrolaTekstVremeTajmera::PodesiTekstZaVremeTajmera() {
  stopRoutine("Cek");
  startRoutine(Cek(), "Cek");
}

Routine kontrolaTekstVremeTajmera::Cek() {
  co_await WaitSeconds{kCekanje};
  SceneObject* label = object().childCount() > 0 ? &object().child(0) : nullptr;
  if (TextMesh* text = label ? label->getComponent<TextMesh>() : nullptr)
    text->text = tekstZa(podesavanja(*this).timer);
}
